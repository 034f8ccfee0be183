#include "engine/action/ease_actions.h"

#include "engine/action/action_support.h"
#include "engine/base/log.h"

namespace engine {

bool ActionEase::usable(FiniteTimeAction* inner) {
    if (inner) return true;
    logTagged(LogPriority::Warn, "engine", "ease: null action");
    return false;
}

ActionEase* ActionEase::create(FiniteTimeAction* inner, EaseCurve curve, float period) {
    if (!usable(inner)) return nullptr;
    return makeAction<ActionEase>(inner, curve, period);
}

ActionEase::ActionEase(FiniteTimeAction* inner, EaseCurve curve, float period)
    : ActionInterval(inner->getDuration()), inner_(inner), curve_(curve), period_(period) {}

void ActionEase::start(Node* target) {
    ActionInterval::start(target);
    inner_->runStart(target);
}

void ActionEase::update(float t) {
    inner_->update(ease(curve_, t, period_));
}

void ActionEase::stop() {
    inner_->runStop();
}

}  // namespace engine
