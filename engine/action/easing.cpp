#include "engine/action/easing.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kBack = 1.70158;             // about 10 % overshoot
constexpr double kBackInOut = kBack * 1.525;  // the same overshoot on each half

double bounceOut(double t) {
    constexpr double n = 7.5625, d = 2.75;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5 / d;
        return n * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return n * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}

// sqrt that treats a slightly negative argument (t a hair outside 0..1) as 0.
double safeSqrt(double v) {
    return std::sqrt(std::max(v, 0.0));
}

double elasticIn(double t, double p) {
    if (t == 0 || t == 1) return t;
    double s = p / 4;
    t -= 1;
    return -std::pow(2, 10 * t) * std::sin((t - s) * 2 * kPi / p);
}

double elasticOut(double t, double p) {
    if (t == 0 || t == 1) return t;
    double s = p / 4;
    return std::pow(2, -10 * t) * std::sin((t - s) * 2 * kPi / p) + 1;
}

double elasticInOut(double t, double p) {
    if (t == 0 || t == 1) return t;
    double s = p / 4;
    t = 2 * t - 1;
    if (t < 0) return -0.5 * std::pow(2, 10 * t) * std::sin((t - s) * 2 * kPi / p);
    return 0.5 * std::pow(2, -10 * t) * std::sin((t - s) * 2 * kPi / p) + 1;
}

double evaluate(EaseCurve curve, double t, double p) {
    switch (curve) {
        case EaseCurve::BackIn:
            return t * t * ((kBack + 1) * t - kBack);
        case EaseCurve::BackOut: {
            double u = t - 1;
            return u * u * ((kBack + 1) * u + kBack) + 1;
        }
        case EaseCurve::BackInOut: {
            double u = 2 * t;
            if (u < 1) return 0.5 * u * u * ((kBackInOut + 1) * u - kBackInOut);
            u -= 2;
            return 0.5 * (u * u * ((kBackInOut + 1) * u + kBackInOut) + 2);
        }
        case EaseCurve::BounceIn:
            return 1 - bounceOut(1 - t);
        case EaseCurve::BounceOut:
            return bounceOut(t);
        case EaseCurve::BounceInOut:
            return t < 0.5 ? (1 - bounceOut(1 - 2 * t)) * 0.5 : (1 + bounceOut(2 * t - 1)) * 0.5;
        case EaseCurve::ElasticIn:
            return elasticIn(t, p);
        case EaseCurve::ElasticOut:
            return elasticOut(t, p);
        case EaseCurve::ElasticInOut:
            return elasticInOut(t, p);
        case EaseCurve::SineIn:
            return 1 - std::cos(t * kPi / 2);
        case EaseCurve::SineOut:
            return std::sin(t * kPi / 2);
        case EaseCurve::SineInOut:
            return -0.5 * (std::cos(kPi * t) - 1);
        case EaseCurve::CircleIn:
            return 1 - safeSqrt(1 - t * t);
        case EaseCurve::CircleOut: {
            double u = t - 1;
            return safeSqrt(1 - u * u);
        }
        case EaseCurve::CircleInOut: {
            double u = 2 * t;
            if (u < 1) return -0.5 * (safeSqrt(1 - u * u) - 1);
            u -= 2;
            return 0.5 * (safeSqrt(1 - u * u) + 1);
        }
        case EaseCurve::ExponentialIn:
            return t == 0 ? 0 : std::pow(2, 10 * (t - 1));
        case EaseCurve::ExponentialOut:
            return t == 1 ? 1 : 1 - std::pow(2, -10 * t);
        case EaseCurve::ExponentialInOut:
            if (t == 0 || t == 1) return t;
            if (t < 0.5) return 0.5 * std::pow(2, 10 * (2 * t - 1));
            return 0.5 * (2 - std::pow(2, -10 * (2 * t - 1)));
        case EaseCurve::QuadraticIn:
            return t * t;
        case EaseCurve::QuadraticOut:
            return -t * (t - 2);
        case EaseCurve::QuadraticInOut: {
            double u = 2 * t;
            if (u < 1) return 0.5 * u * u;
            u -= 1;
            return -0.5 * (u * (u - 2) - 1);
        }
        case EaseCurve::CubicIn:
            return t * t * t;
        case EaseCurve::CubicOut: {
            double u = t - 1;
            return u * u * u + 1;
        }
        case EaseCurve::CubicInOut: {
            double u = 2 * t;
            if (u < 1) return 0.5 * u * u * u;
            u -= 2;
            return 0.5 * (u * u * u + 2);
        }
    }
    return t;
}

}  // namespace

float ease(EaseCurve curve, float t, float period) {
    if (!(period > 0)) period = kElasticPeriod;
    // The ends are exact for every curve, so an eased action lands exactly on its target.
    if (t == 0 || t == 1) return t;
    return static_cast<float>(evaluate(curve, t, period));
}

const char* easeName(EaseCurve curve) {
    static const char* const names[kEaseCurveCount] = {
        "BackIn",         "BackOut",        "BackInOut",        "BounceIn",     "BounceOut",
        "BounceInOut",    "ElasticIn",      "ElasticOut",       "ElasticInOut", "SineIn",
        "SineOut",        "SineInOut",      "CircleIn",         "CircleOut",    "CircleInOut",
        "ExponentialIn",  "ExponentialOut", "ExponentialInOut", "QuadraticIn",  "QuadraticOut",
        "QuadraticInOut", "CubicIn",        "CubicOut",         "CubicInOut",
    };
    int i = static_cast<int>(curve);
    return i >= 0 && i < kEaseCurveCount ? names[i] : "?";
}

}  // namespace engine
