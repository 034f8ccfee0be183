// The scene manager: the scene stack, the frame step, and the action manager, scheduler and event
// dispatcher every node talks to. One instance for the whole program.
//
// A frame, step(dt), runs in this order:
//   1. the scene change asked for during the previous frame takes effect;
//   2. queued input is dispatched (touches, then keys, in the order they arrived);
//   3. unless the game is paused: the per-frame updates, then the timers, then the actions;
//   4. the autorelease pool is drained; after a frame in which a scene went, the pictures nothing
//      holds any more are dropped from the texture cache.
// The game time advances by dt before step 2 (only while the game is not paused).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/action/action_manager.h"
#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/core/event_dispatcher.h"
#include "engine/core/scheduler.h"

namespace engine {

class Scene;

enum class SceneChange { Run, Replace, Push, Pop, PopToRoot };

class Director {
public:
    static Director& instance();

    // ---- scenes ----------------------------------------------------------------------------
    void runWithScene(Scene* scene);
    // Each takes effect at the start of the next frame; of several replaces asked for in one frame
    // the last wins.
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    void popScene();
    // Pops every scene above the first one (each cleaned up), at the start of the next frame.
    void popToRootScene();
    Scene* getRunningScene() const { return stack_.empty() ? nullptr : stack_.back().get(); }
    size_t sceneStackSize() const { return stack_.size(); }
    const std::vector<RefPtr<Scene>>& sceneStack() const { return stack_; }
    // Called as each scene change takes effect (the runner prints them).
    std::function<void(SceneChange, Scene*)> onSceneChange;

    // ---- the loop --------------------------------------------------------------------------
    void step(float dt);
    // Pauses actions, schedules and per-frame updates; input and drawing go on; no time jump on
    // resume.
    void pause();
    void resume();
    bool isPaused() const { return paused_; }
    // The application in the background: frames are not stepped at all.
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    // Ends the game loop at the end of the frame.
    void end() { endRequested_ = true; }
    bool isEnded() const { return endRequested_; }
    double getTime() const { return time_; }
    unsigned long long getFrameCount() const { return frames_; }

    // ---- the view --------------------------------------------------------------------------
    // The platform view the game draws into; the window takes its name as its title.
    void createView(const std::string& name) {
        viewName_ = name;
        hasView_ = true;
    }
    bool hasView() const { return hasView_; }
    const std::string& getViewName() const { return viewName_; }

    // ---- sizes -----------------------------------------------------------------------------
    void setWindowSize(Size pixels) { window_ = pixels; }
    Size getWindowSize() const { return window_; }
    // The design frame is stretched onto the window on each axis (exact fit).
    void setDesignResolution(Size design) { design_ = design; }
    Size getDesignResolution() const { return design_; }
    Size getVisibleSize() const { return design_; }
    Vec2 getVisibleOrigin() const { return {0, 0}; }
    Size getWinSize() const { return design_; }
    void setContentScaleFactor(float f) { contentScale_ = f; }
    float getContentScaleFactor() const { return contentScale_; }
    void setAnimationInterval(double seconds) { interval_ = seconds; }
    double getAnimationInterval() const { return interval_; }
    void setDisplayStats(bool on) { displayStats_ = on; }
    bool isDisplayStats() const { return displayStats_; }
    // View (window pixels, y down) to design frame (y up), and back.
    Vec2 viewToDesign(Vec2 view) const;
    Vec2 designToView(Vec2 design) const;

    // ---- input -----------------------------------------------------------------------------
    // Queued and dispatched in the next frame's input phase. Locations are in view coordinates.
    void queueTouch(TouchPhase phase, int id, Vec2 view);
    void queueKey(bool pressed, KeyCode key);

    ActionManager& actionManager() { return actions_; }
    Scheduler& scheduler() { return scheduler_; }
    EventDispatcher& eventDispatcher() { return events_; }

    // Drops every scene, action, schedule and listener, and restores the defaults: a fresh engine
    // for the next test or run.
    void reset();

private:
    Director() = default;
    struct Pending {
        SceneChange kind;
        RefPtr<Scene> scene;
    };
    struct QueuedInput {
        bool isKey;
        TouchPhase phase;
        int id;
        Vec2 view;
        bool pressed;
        KeyCode key;
    };
    void applyPending();
    void announce(SceneChange kind, Scene* s);
    void retire(RefPtr<Scene> s);

    ActionManager actions_;
    Scheduler scheduler_;
    EventDispatcher events_;
    std::vector<RefPtr<Scene>> stack_;
    std::vector<Pending> pending_;
    std::vector<QueuedInput> input_;
    Size window_{1024, 768};
    Size design_{1024, 768};
    float contentScale_ = 1;
    double interval_ = 1.0 / 60;
    bool displayStats_ = false;
    std::string viewName_ = "pimbrel";
    bool hasView_ = false;
    bool paused_ = false;
    bool animating_ = true;
    bool endRequested_ = false;
    bool sceneRetired_ = false;
    double time_ = 0;
    unsigned long long frames_ = 0;
};

}  // namespace engine
