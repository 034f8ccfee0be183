#include "engine/testing/harness.h"

#include <cmath>
#include <functional>

#include "engine/audio/audio.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/platform/message_box.h"
#include "engine/scene/scene.h"
#include "engine/testing/scene_dump.h"

namespace engine::test {

std::string sceneLabel(const Scene* s) {
    if (!s) return "none";
    std::string name = s->className();
    if (name == "Scene" && !s->getChildren().empty()) name = s->getChildren().front()->className();
    return name;
}

Harness::Harness() {
    Director::instance().reset();
    // Each test starts with silence on a fresh recording back end and no message box open.
    setAudioBackend(nullptr);
    MessageBox::reset();
    Log::clear();
    Log::setQuiet(true);
    Random::seed(1);
    Director::instance().onSceneChange = [this](SceneChange kind, Scene* s) {
        static const char* names[] = {"run", "replace", "push", "pop", "pop-to-root"};
        changes_.push_back(std::string(names[static_cast<int>(kind)]) + " " + sceneLabel(s));
    };
}

Harness::~Harness() {
    Director::instance().reset();
}

void Harness::boot(Scene* scene) {
    Director::instance().runWithScene(scene);
    frames(1);
}

void Harness::frames(int n) {
    for (int i = 0; i < n && !Director::instance().isEnded(); ++i)
        Director::instance().step(kFrame);
}

void Harness::seconds(double s) {
    frames(static_cast<int>(std::lround(s * 60.0)));
}

void Harness::touch(TouchPhase phase, int id, Vec2 p) {
    Director& d = Director::instance();
    d.queueTouch(phase, id, d.designToView(p));
    frames(1);
}

void Harness::tap(Vec2 p, int id) {
    touch(TouchPhase::Began, id, p);
    touch(TouchPhase::Ended, id, p);
}

void Harness::down(int id, Vec2 p) {
    touch(TouchPhase::Began, id, p);
}
void Harness::move(int id, Vec2 p) {
    touch(TouchPhase::Moved, id, p);
}
void Harness::up(int id, Vec2 p) {
    touch(TouchPhase::Ended, id, p);
}
void Harness::cancel(int id, Vec2 p) {
    touch(TouchPhase::Cancelled, id, p);
}

void Harness::drag(Vec2 a, Vec2 b, double seconds, int id) {
    down(id, a);
    int steps = std::max(1, static_cast<int>(std::lround(seconds * 60.0)));
    for (int i = 1; i <= steps; ++i) {
        float t = static_cast<float>(i) / steps;
        move(id, a + (b - a) * t);
    }
    up(id, b);
}

void Harness::key(KeyCode k) {
    Director::instance().queueKey(false, k);
    frames(1);
}

void Harness::walk(const Node* root, const std::function<void(Node*)>& fn) const {
    const Node* start = root ? root : scene();
    if (!start) return;
    std::function<void(const Node*)> rec = [&](const Node* n) {
        fn(const_cast<Node*>(n));
        for (const Node* c : n->getChildren())
            rec(c);
    };
    rec(start);
}

Node* Harness::findByPicture(const std::string& picture, const Node* root) const {
    auto all = findAllByPicture(picture, root);
    return all.empty() ? nullptr : all.front();
}

std::vector<Node*> Harness::findAllByPicture(const std::string& picture, const Node* root) const {
    std::vector<Node*> out;
    walk(root, [&](Node* n) {
        if (n->pictureName() == picture) out.push_back(n);
    });
    return out;
}

Node* Harness::findByTag(int tag, const Node* root) const {
    Node* found = nullptr;
    walk(root, [&](Node* n) {
        if (!found && n->getTag() == tag) found = n;
    });
    return found;
}

Vec2 Harness::worldCentre(const Node* n) {
    Size s = n->getContentSize();
    return n->convertToWorldSpace({s.width / 2, s.height / 2});
}

std::string Harness::dump() const {
    return dumpRunning();
}
std::string Harness::dumpRunning() {
    return dumpTree(Director::instance().getRunningScene());
}

}  // namespace engine::test
