// Actions that move a progress timer's percentage linearly over their duration. On a node that is
// not a progress timer they do nothing.
#pragma once

#include "engine/action/action.h"

namespace engine {

class ProgressTimer;

// From the percentage the timer has when the action starts to `percent`.
class ProgressTo : public FiniteTimeAction {
public:
    static ProgressTo* create(float duration, float percent);
    ProgressTo(float duration, float percent) : FiniteTimeAction(duration), to_(percent) {}
    void start(Node* target) override;
    void update(float t) override;

private:
    ProgressTimer* timer_ = nullptr;
    float from_ = 0, to_;
};

class ProgressFromTo : public FiniteTimeAction {
public:
    static ProgressFromTo* create(float duration, float fromPercent, float toPercent);
    ProgressFromTo(float duration, float fromPercent, float toPercent)
        : FiniteTimeAction(duration), from_(fromPercent), to_(toPercent) {}
    void start(Node* target) override;
    void update(float t) override;

private:
    ProgressTimer* timer_ = nullptr;
    float from_, to_;
};

}  // namespace engine
