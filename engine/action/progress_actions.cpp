#include "engine/action/progress_actions.h"

#include "engine/action/action_support.h"
#include "engine/scene/progress_timer.h"

namespace engine {

ProgressTo* ProgressTo::create(float duration, float percent) {
    return makeAction<ProgressTo>(duration, percent);
}

void ProgressTo::start(Node* target) {
    FiniteTimeAction::start(target);
    timer_ = dynamic_cast<ProgressTimer*>(target);
    if (timer_) from_ = timer_->getPercentage();
}

void ProgressTo::update(float t) {
    if (timer_) timer_->setPercentage(from_ + (to_ - from_) * t);
}

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercent, float toPercent) {
    return makeAction<ProgressFromTo>(duration, fromPercent, toPercent);
}

void ProgressFromTo::start(Node* target) {
    FiniteTimeAction::start(target);
    timer_ = dynamic_cast<ProgressTimer*>(target);
}

void ProgressFromTo::update(float t) {
    if (timer_) timer_->setPercentage(from_ + (to_ - from_) * t);
}

}  // namespace engine
