// Easing curves: the classic Penner set. Computed in double and clamped at the end points, so
// that a tween always starts and lands exactly on its values whatever the curve overshoots.

#include <cmath>
#include <numbers>

#include "platform/tween.h"

namespace platform {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kBack = 1.70158;             // the classic 10% pull-back
constexpr double kBackInOut = kBack * 1.525;  // same overshoot for the half-length curves
constexpr double kElastic = 2 * kPi / 3;      // period 0.3 of the unit interval
constexpr double kElasticInOut = 2 * kPi / 4.5;

double out_bounce(double t) {
    constexpr double n = 7.5625;
    constexpr double d = 2.75;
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

double ease(Ease e, double t) {
    switch (e) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad:
            return t < 0.5 ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2) / 2;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1 - std::pow(1 - t, 3);
        case Ease::InOutCubic:
            return t < 0.5 ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3) / 2;
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart:
            return 1 - std::pow(1 - t, 4);
        case Ease::InOutQuart:
            return t < 0.5 ? 8 * std::pow(t, 4) : 1 - std::pow(-2 * t + 2, 4) / 2;
        case Ease::InExpo:
            return std::pow(2, 10 * t - 10);
        case Ease::OutExpo:
            return 1 - std::pow(2, -10 * t);
        case Ease::InOutExpo:
            return t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : (2 - std::pow(2, -20 * t + 10)) / 2;
        case Ease::InBack:
            return (kBack + 1) * t * t * t - kBack * t * t;
        case Ease::OutBack:
            return 1 + (kBack + 1) * std::pow(t - 1, 3) + kBack * std::pow(t - 1, 2);
        case Ease::InOutBack:
            return t < 0.5 ? (std::pow(2 * t, 2) * ((kBackInOut + 1) * 2 * t - kBackInOut)) / 2
                           : (std::pow(2 * t - 2, 2) * ((kBackInOut + 1) * (t * 2 - 2) + kBackInOut) + 2) / 2;
        case Ease::InElastic:
            return -std::pow(2, 10 * t - 10) * std::sin((t * 10 - 10.75) * kElastic);
        case Ease::OutElastic:
            return std::pow(2, -10 * t) * std::sin((t * 10 - 0.75) * kElastic) + 1;
        case Ease::InOutElastic:
            return t < 0.5 ? -(std::pow(2, 20 * t - 10) * std::sin((20 * t - 11.125) * kElasticInOut)) / 2
                           : (std::pow(2, -20 * t + 10) * std::sin((20 * t - 11.125) * kElasticInOut)) / 2 + 1;
        case Ease::InBounce:
            return 1 - out_bounce(1 - t);
        case Ease::OutBounce:
            return out_bounce(t);
        case Ease::InOutBounce:
            return t < 0.5 ? (1 - out_bounce(1 - 2 * t)) / 2 : (1 + out_bounce(2 * t - 1)) / 2;
    }
    return t;
}

}  // namespace

float evaluate(Ease e, float t) {
    // The closed forms of expo, elastic and bounce miss 0 and 1 by a few ulps; callers rely on
    // landing exactly (an integer count-up that must end on its total, a card that must sit
    // exactly in its slot), so the end points are pinned.
    if (!(t > 0)) return 0;
    if (t >= 1) return 1;
    return static_cast<float>(ease(e, static_cast<double>(t)));
}

}  // namespace platform
