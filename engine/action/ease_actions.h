// Easing wrappers: they run an inner action on a different time curve (see easing.h). Overshooting
// curves pass progress outside 0..1 to the inner action's update, so a back-out move passes its
// target and comes back.
#pragma once

#include "engine/action/action.h"
#include "engine/action/action_support.h"
#include "engine/action/easing.h"
#include "engine/base/ref.h"

namespace engine {

class ActionEase : public ActionInterval {
public:
    // Null (with a log line) when `inner` is null.
    static ActionEase* create(FiniteTimeAction* inner, EaseCurve curve, float period = kElasticPeriod);
    ActionEase(FiniteTimeAction* inner, EaseCurve curve, float period);
    void start(Node* target) override;
    void update(float t) override;
    void stop() override;
    FiniteTimeAction* getInnerAction() const { return inner_.get(); }
    EaseCurve curve() const { return curve_; }
    float period() const { return period_; }

protected:
    // The shared check of the typed create() forms.
    static bool usable(FiniteTimeAction* inner);

private:
    RefPtr<FiniteTimeAction> inner_;
    EaseCurve curve_;
    float period_;
};

// One class per curve, so game code reads EaseBackOut::create(move).
template <EaseCurve C>
class EaseAction : public ActionEase {
public:
    static EaseAction* create(FiniteTimeAction* inner) {
        if (!usable(inner)) return nullptr;
        return makeAction<EaseAction>(inner);
    }
    explicit EaseAction(FiniteTimeAction* inner) : ActionEase(inner, C, kElasticPeriod) {}
};

// The elastic curves also take their period.
template <EaseCurve C>
class EaseElasticAction : public ActionEase {
public:
    static EaseElasticAction* create(FiniteTimeAction* inner, float period = kElasticPeriod) {
        if (!usable(inner)) return nullptr;
        return makeAction<EaseElasticAction>(inner, period);
    }
    EaseElasticAction(FiniteTimeAction* inner, float period) : ActionEase(inner, C, period) {}
};

using EaseBackIn = EaseAction<EaseCurve::BackIn>;
using EaseBackOut = EaseAction<EaseCurve::BackOut>;
using EaseBackInOut = EaseAction<EaseCurve::BackInOut>;
using EaseBounceIn = EaseAction<EaseCurve::BounceIn>;
using EaseBounceOut = EaseAction<EaseCurve::BounceOut>;
using EaseBounceInOut = EaseAction<EaseCurve::BounceInOut>;
using EaseElasticIn = EaseElasticAction<EaseCurve::ElasticIn>;
using EaseElasticOut = EaseElasticAction<EaseCurve::ElasticOut>;
using EaseElasticInOut = EaseElasticAction<EaseCurve::ElasticInOut>;
using EaseSineIn = EaseAction<EaseCurve::SineIn>;
using EaseSineOut = EaseAction<EaseCurve::SineOut>;
using EaseSineInOut = EaseAction<EaseCurve::SineInOut>;
using EaseCircleIn = EaseAction<EaseCurve::CircleIn>;
using EaseCircleOut = EaseAction<EaseCurve::CircleOut>;
using EaseCircleInOut = EaseAction<EaseCurve::CircleInOut>;
using EaseCircIn = EaseCircleIn;
using EaseCircOut = EaseCircleOut;
using EaseCircInOut = EaseCircleInOut;
using EaseExponentialIn = EaseAction<EaseCurve::ExponentialIn>;
using EaseExponentialOut = EaseAction<EaseCurve::ExponentialOut>;
using EaseExponentialInOut = EaseAction<EaseCurve::ExponentialInOut>;
using EaseQuadraticIn = EaseAction<EaseCurve::QuadraticIn>;
using EaseQuadraticOut = EaseAction<EaseCurve::QuadraticOut>;
using EaseQuadraticInOut = EaseAction<EaseCurve::QuadraticInOut>;
using EaseCubicIn = EaseAction<EaseCurve::CubicIn>;
using EaseCubicOut = EaseAction<EaseCurve::CubicOut>;
using EaseCubicInOut = EaseAction<EaseCurve::CubicInOut>;

}  // namespace engine
