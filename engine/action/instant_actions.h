// Actions of length zero: they do their one thing on the step that reaches them (the next action
// pass when run on their own, the moment a sequence gets to them).
#pragma once

#include <functional>

#include "engine/action/action.h"
#include "engine/base/geometry.h"

namespace engine {

class ActionInstant : public FiniteTimeAction {
public:
    ActionInstant() : FiniteTimeAction(0) {}
};

class Place : public ActionInstant {
public:
    static Place* create(Vec2 position);
    explicit Place(Vec2 position) : position_(position) {}
    void update(float t) override;

private:
    Vec2 position_;
};

class Show : public ActionInstant {
public:
    static Show* create();
    void update(float t) override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    void update(float t) override;
};

// Takes the node out of its parent with cleanup (its actions and schedules stop). The node lives on
// until the frame ends, so the sequence that holds this action finishes its step safely.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    explicit RemoveSelf(bool cleanup) : cleanup_(cleanup) {}
    void update(float t) override;

private:
    bool cleanup_;
};

// Calls a closure; the usual way a sequence reports that something has finished.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> fn);
    explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
    void update(float t) override;

private:
    std::function<void()> fn_;
};

// The same, passing the node the action runs on.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> fn);
    explicit CallFuncN(std::function<void(Node*)> fn) : fn_(std::move(fn)) {}
    void update(float t) override;

private:
    std::function<void(Node*)> fn_;
};

}  // namespace engine
