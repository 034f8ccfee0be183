#include "engine/core/director.h"

#include "engine/base/log.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/scene.h"

namespace engine {

Director& Director::instance() {
    static Director d;
    return d;
}

void Director::runWithScene(Scene* scene) {
    if (!scene) return;
    if (!stack_.empty()) {
        replaceScene(scene);
        return;
    }
    stack_.emplace_back(scene);
    announce(SceneChange::Run, scene);
    scene->onEnter();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    if (!pending_.empty() && pending_.back().kind == SceneChange::Replace) {
        pending_.back().scene = scene;
        return;
    }
    pending_.push_back({SceneChange::Replace, scene});
}

void Director::pushScene(Scene* scene) {
    if (scene) pending_.push_back({SceneChange::Push, scene});
}

void Director::popScene() {
    pending_.push_back({SceneChange::Pop, nullptr});
}
void Director::popToRootScene() {
    pending_.push_back({SceneChange::PopToRoot, nullptr});
}

void Director::announce(SceneChange kind, Scene* s) {
    if (onSceneChange) onSceneChange(kind, s);
}

void Director::retire(RefPtr<Scene> s) {
    s->onExit();
    s->cleanup();
    // Released at the end of the frame, so handlers still on the stack finish safely.
    s->retain();
    s->autorelease();
    sceneRetired_ = true;
}

void Director::applyPending() {
    std::vector<Pending> todo;
    todo.swap(pending_);
    for (auto& p : todo) {
        switch (p.kind) {
            case SceneChange::Run:
                break;
            case SceneChange::Replace: {
                if (!stack_.empty()) {
                    RefPtr<Scene> old = stack_.back();
                    stack_.pop_back();
                    retire(old);
                }
                stack_.push_back(p.scene);
                announce(SceneChange::Replace, p.scene.get());
                p.scene->onEnter();
                break;
            }
            case SceneChange::Push: {
                if (!stack_.empty()) stack_.back()->onExit();
                stack_.push_back(p.scene);
                announce(SceneChange::Push, p.scene.get());
                p.scene->onEnter();
                break;
            }
            case SceneChange::PopToRoot: {
                if (stack_.size() < 2) break;
                while (stack_.size() > 1) {
                    RefPtr<Scene> old = stack_.back();
                    stack_.pop_back();
                    announce(SceneChange::Pop, old.get());
                    retire(old);
                }
                stack_.back()->onEnter();
                break;
            }
            case SceneChange::Pop: {
                if (stack_.empty()) break;
                RefPtr<Scene> old = stack_.back();
                stack_.pop_back();
                announce(SceneChange::Pop, old.get());
                retire(old);
                if (stack_.empty()) {
                    end();
                } else {
                    stack_.back()->onEnter();
                }
                break;
            }
        }
    }
}

void Director::step(float dt) {
    if (!animating_) return;
    ++frames_;
    applyPending();
    if (!paused_) time_ += dt;

    std::vector<QueuedInput> input;
    input.swap(input_);
    for (const auto& in : input) {
        if (in.isKey) {
            events_.dispatchKey(in.pressed, in.key);
        } else {
            events_.dispatchTouch(in.phase, in.id, viewToDesign(in.view), in.view);
        }
    }

    if (!paused_) {
        scheduler_.update(dt);
        actions_.update(dt);
    }
    AutoreleasePool::instance().drain();
    // The scene that went this frame is gone now; its own pictures go with it.
    if (sceneRetired_) {
        sceneRetired_ = false;
        TextureCache::instance().releaseUnused();
    }
}

void Director::pause() {
    paused_ = true;
}
void Director::resume() {
    paused_ = false;
}

Vec2 Director::viewToDesign(Vec2 view) const {
    float sx = window_.width > 0 ? design_.width / window_.width : 1;
    float sy = window_.height > 0 ? design_.height / window_.height : 1;
    return {view.x * sx, (window_.height - view.y) * sy};
}

Vec2 Director::designToView(Vec2 design) const {
    float sx = design_.width > 0 ? window_.width / design_.width : 1;
    float sy = design_.height > 0 ? window_.height / design_.height : 1;
    return {design.x * sx, window_.height - design.y * sy};
}

void Director::queueTouch(TouchPhase phase, int id, Vec2 view) {
    input_.push_back({false, phase, id, view, false, KeyCode::Unknown});
}

void Director::queueKey(bool pressed, KeyCode key) {
    input_.push_back({true, TouchPhase::Began, 0, {}, pressed, key});
}

void Director::reset() {
    pending_.clear();
    input_.clear();
    while (!stack_.empty()) {
        RefPtr<Scene> s = stack_.back();
        stack_.pop_back();
        s->onExit();
        s->cleanup();
    }
    AutoreleasePool::instance().drain();
    actions_.clear();
    scheduler_.clear();
    events_.clear();
    onSceneChange = nullptr;
    window_ = {1024, 768};
    design_ = {1024, 768};
    contentScale_ = 1;
    interval_ = 1.0 / 60;
    viewName_ = "pimbrel";
    hasView_ = false;
    displayStats_ = paused_ = endRequested_ = sceneRetired_ = false;
    animating_ = true;
    time_ = 0;
    frames_ = 0;
}

}  // namespace engine
