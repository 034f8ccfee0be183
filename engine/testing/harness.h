// Drives the engine in-process for tests: a fresh engine per harness, time in exact 1/60 s frames,
// taps, drags and keys in design coordinates, and look-ups of nodes in the running scene.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/core/director.h"
#include "engine/core/event_dispatcher.h"
#include "engine/scene/node.h"

namespace engine::test {

inline constexpr float kFrame = 1.0f / 60.0f;

class Harness {
public:
    // Resets the engine (scenes, actions, schedules, listeners, log) and records scene changes.
    Harness();
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    // Runs the scene as the first one and steps one frame so it is on screen.
    void boot(Scene* scene);

    void frames(int n);
    // Whole frames of 1/60 s, rounded to the nearest.
    void seconds(double s);

    // A touch down and up at one point, one frame apart (two frames in all).
    void tap(Vec2 p, int id = 0);
    void tap(float x, float y) { tap({x, y}); }
    // One finger's events; each steps one frame.
    void down(int id, Vec2 p);
    void move(int id, Vec2 p);
    void up(int id, Vec2 p);
    void cancel(int id, Vec2 p);
    // Down at a, a move every frame along the line for `seconds`, up at b.
    void drag(Vec2 a, Vec2 b, double seconds = 0.25, int id = 0);
    // A key release (the back key by default); steps one frame.
    void key(KeyCode k = KeyCode::Back);

    Scene* scene() const { return Director::instance().getRunningScene(); }
    // Depth-first look-ups in the running scene (or under `root`).
    Node* findByPicture(const std::string& picture, const Node* root = nullptr) const;
    std::vector<Node*> findAllByPicture(const std::string& picture, const Node* root = nullptr) const;
    Node* findByTag(int tag, const Node* root = nullptr) const;
    template <class T>
    T* findByType(const Node* root = nullptr) const {
        T* found = nullptr;
        walk(root, [&](Node* n) {
            if (!found) found = dynamic_cast<T*>(n);
        });
        return found;
    }
    template <class T>
    std::vector<T*> findAllByType(const Node* root = nullptr) const {
        std::vector<T*> out;
        walk(root, [&](Node* n) {
            if (auto* t = dynamic_cast<T*>(n)) out.push_back(t);
        });
        return out;
    }
    // The centre of a node's box in world (design) space: where a tap lands on it.
    static Vec2 worldCentre(const Node* n);

    // "run Scene", "push Kitchen_Fruit_Collect", ... as each change took effect.
    const std::vector<std::string>& sceneChanges() const { return changes_; }
    std::string dump() const;
    static std::string dumpRunning();

private:
    void walk(const Node* root, const std::function<void(Node*)>& fn) const;
    void touch(TouchPhase phase, int id, Vec2 p);
    std::vector<std::string> changes_;
};

// The class name the scene-change record and the runner use for a scene: a plain scene is named
// after its first child (the screen's layer).
std::string sceneLabel(const Scene* s);

}  // namespace engine::test
