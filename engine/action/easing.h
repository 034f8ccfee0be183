// The easing curves: progress in, eased progress out, f(0) = 0 and f(1) = 1. These are the usual
// Penner curves; Back and Elastic overshoot, so their output leaves 0..1 on the way.
#pragma once

namespace engine {

enum class EaseCurve {
    BackIn,
    BackOut,
    BackInOut,
    BounceIn,
    BounceOut,
    BounceInOut,
    ElasticIn,
    ElasticOut,
    ElasticInOut,
    SineIn,
    SineOut,
    SineInOut,
    CircleIn,
    CircleOut,
    CircleInOut,
    ExponentialIn,
    ExponentialOut,
    ExponentialInOut,
    QuadraticIn,
    QuadraticOut,
    QuadraticInOut,
    CubicIn,
    CubicOut,
    CubicInOut,
};
inline constexpr int kEaseCurveCount = 24;

// The default period of the elastic curves, in units of the action's length.
inline constexpr float kElasticPeriod = 0.3f;

// `period` matters only to the elastic curves.
float ease(EaseCurve curve, float t, float period = kElasticPeriod);
// "BackIn", "CircleInOut", ... (for test output and logs).
const char* easeName(EaseCurve curve);

}  // namespace engine
