// Actions change a node over time. The base protocol: start(target) once, then update(t) with the
// progress t in 0..1 (easing may overshoot), then stop() exactly once, whichever way the action ends
// (its natural end, a sequence or spawn moving past it, stop-all, or its node's cleanup).
#pragma once

#include "engine/base/ref.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    // Hooks for subclasses. stop() is never called twice, nor without a start().
    virtual void start(Node* target) { target_ = target; }
    virtual void update(float /*t*/) {}
    virtual void stop() {}

    // Advances by one frame's time; the action manager calls it.
    virtual void step(float dt) = 0;
    virtual bool isDone() const = 0;

    // Engine-side entry points that keep the start/stop contract.
    void runStart(Node* target);
    void runStop();
    bool isStarted() const { return started_ && !stopped_; }

    Node* getTarget() const { return target_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Node* target_ = nullptr;

private:
    int tag_ = -1;
    bool started_ = false;
    bool stopped_ = false;
};

// An action of known length. Composites drive their children by elapsed time (tick), which keeps
// long repeats exact; plain ones only implement update(t).
class FiniteTimeAction : public Action {
public:
    explicit FiniteTimeAction(double duration) : duration_(duration < 0 ? 0 : duration) {}
    // Also rewinds the clock, so a finished action can be run again.
    void start(Node* target) override {
        Action::start(target);
        elapsed_ = 0;
    }
    double getDuration() const { return duration_; }
    // Brings the action to `elapsed` seconds after its start (clamped to its length).
    virtual void tick(double elapsed);
    void step(float dt) override;
    bool isDone() const override;

protected:
    void setDuration(double d) { duration_ = d; }
    double elapsed_ = 0;

private:
    double duration_;
};

// Times within this of an end count as that end, so 60 frames of 1/60 s make exactly one second.
inline constexpr double kTimeEpsilon = 1e-6;

// The standard name for lasting actions; instant ones have length 0.
using ActionInterval = FiniteTimeAction;

}  // namespace engine
