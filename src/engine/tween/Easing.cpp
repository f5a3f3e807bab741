/*
 * Holds the easing curves as plain functions and a table that ties each to its enumerator and
 * name. Evaluate clamps the time and calls the function found at the enumerator's position, so the
 * curves may rely on t lying in 0..1 and the table must follow the order of the enumeration.
 */
#include "engine/tween/Easing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace Talvorn::Engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Sets how far the Back curves overshoot: InBack dips to about -0.1 near t = 0.42.
constexpr float kBack = 1.70158f;
// InOutBack halves its output, so it needs a larger constant, about 2.595, to dip to about -0.1 as
// well.
constexpr float kBackInOut = kBack * 1.525f;

float Linear(float t) {
    return t;
}
float InSine(float t) {
    return 1.0f - std::cos(t * kPi / 2.0f);
}
float OutSine(float t) {
    return std::sin(t * kPi / 2.0f);
}
float InOutSine(float t) {
    return -(std::cos(kPi * t) - 1.0f) / 2.0f;
}
float InQuad(float t) {
    return t * t;
}
// The Out power curves are the In curves turned round, 1 - f(1 - t): at t = 0.25 this gives 1 -
// 0.5625 = 0.4375, where InQuad gives 0.0625.
float OutQuad(float t) {
    return 1.0f - (1.0f - t) * (1.0f - t);
}
// The InOut power curves join an In half and an Out half at 0.5. The first factor (2, 4, 8, 16 for
// powers 2 to 5) makes that half reach 0.5 there: 2 * 0.25 here, 4 * 0.125 for the cubic.
float InOutQuad(float t) {
    return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) / 2.0f;
}
float InCubic(float t) {
    return t * t * t;
}
float OutCubic(float t) {
    return 1.0f - std::pow(1.0f - t, 3.0f);
}
float InOutCubic(float t) {
    return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) / 2.0f;
}
float InQuart(float t) {
    return t * t * t * t;
}
float OutQuart(float t) {
    return 1.0f - std::pow(1.0f - t, 4.0f);
}
float InOutQuart(float t) {
    return t < 0.5f ? 8.0f * std::pow(t, 4.0f) : 1.0f - std::pow(-2.0f * t + 2.0f, 4.0f) / 2.0f;
}
float InQuint(float t) {
    return std::pow(t, 5.0f);
}
float OutQuint(float t) {
    return 1.0f - std::pow(1.0f - t, 5.0f);
}
float InOutQuint(float t) {
    return t < 0.5f ? 16.0f * std::pow(t, 5.0f) : 1.0f - std::pow(-2.0f * t + 2.0f, 5.0f) / 2.0f;
}
// The exponential curves are exact at their ends rather than 2^-10 away from them.
float InExpo(float t) {
    return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f);
}
float OutExpo(float t) {
    return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
}
float InOutExpo(float t) {
    if (t <= 0.0f || t >= 1.0f) {
        return t <= 0.0f ? 0.0f : 1.0f;
    }
    // Both halves meet at 0.5; at t = 0.25 the first gives 2^-5 / 2 = 0.015625.
    return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                    : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
}
// A quarter of the unit circle: t = 0.6 gives 1 - 0.8 = 0.2. A t above 1 would put a negative
// number under the root.
float InCirc(float t) {
    return 1.0f - std::sqrt(1.0f - t * t);
}
float OutCirc(float t) {
    return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
}
float InOutCirc(float t) {
    return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                    : (std::sqrt(1.0f - std::pow(-2.0f * t + 2.0f, 2.0f)) + 1.0f) / 2.0f;
}
float InBack(float t) {
    return (kBack + 1.0f) * t * t * t - kBack * t * t;
}
float OutBack(float t) {
    // u runs from -1 to 0, which turns InBack round to overshoot past 1 near the end.
    float u = t - 1.0f;
    return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
}
float InOutBack(float t) {
    if (t < 0.5f) {
        return (std::pow(2.0f * t, 2.0f) * ((kBackInOut + 1.0f) * 2.0f * t - kBackInOut)) / 2.0f;
    }
    return (std::pow(2.0f * t - 2.0f, 2.0f) * ((kBackInOut + 1.0f) * (t * 2.0f - 2.0f) + kBackInOut) + 2.0f) /
           2.0f;
}
float InElastic(float t) {
    if (t <= 0.0f || t >= 1.0f) {
        return t <= 0.0f ? 0.0f : 1.0f;
    }
    // The sine repeats every 0.3 of t while the power of two makes it grow. The offset 10.75 puts
    // the sine at -1 for t = 1, so the curve arrives at 1 without a jump.
    return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * (2.0f * kPi / 3.0f));
}
float OutElastic(float t) {
    if (t <= 0.0f || t >= 1.0f) {
        return t <= 0.0f ? 0.0f : 1.0f;
    }
    return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * (2.0f * kPi / 3.0f)) + 1.0f;
}
float InOutElastic(float t) {
    if (t <= 0.0f || t >= 1.0f) {
        return t <= 0.0f ? 0.0f : 1.0f;
    }
    // Gives a period of 0.225 in t. At t = 0.5 the sine is -1 in both branches, so each gives 0.5
    // and the halves join.
    constexpr float c = 2.0f * kPi / 4.5f;
    return t < 0.5f
               ? -(std::pow(2.0f, 20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * c)) / 2.0f
               : (std::pow(2.0f, -20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * c)) / 2.0f + 1.0f;
}
// Four parabolas of the same steepness. As n is d squared, the first reaches 1 at t = 1/d, and the
// later ones touch 1 where they meet.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) {
        return n * t * t;
    }
    if (t < 2.0f / d) {
        // Moves t to the middle of this bounce, its lowest point: t = 0.5 becomes about -0.045,
        // giving 0.0156 + 0.75 = 0.7656.
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
float InBounce(float t) {
    return 1.0f - OutBounce(1.0f - t);
}
float InOutBounce(float t) {
    return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
}

// Evaluate indexes this by enumerator value, so a new curve needs its row at the same position as
// in Ease.
constexpr std::array kCurves{
    EasingCurve{Ease::Linear, "linear", Linear},
    EasingCurve{Ease::InSine, "inSine", InSine},
    EasingCurve{Ease::OutSine, "outSine", OutSine},
    EasingCurve{Ease::InOutSine, "inOutSine", InOutSine},
    EasingCurve{Ease::InQuad, "inQuad", InQuad},
    EasingCurve{Ease::OutQuad, "outQuad", OutQuad},
    EasingCurve{Ease::InOutQuad, "inOutQuad", InOutQuad},
    EasingCurve{Ease::InCubic, "inCubic", InCubic},
    EasingCurve{Ease::OutCubic, "outCubic", OutCubic},
    EasingCurve{Ease::InOutCubic, "inOutCubic", InOutCubic},
    EasingCurve{Ease::InQuart, "inQuart", InQuart},
    EasingCurve{Ease::OutQuart, "outQuart", OutQuart},
    EasingCurve{Ease::InOutQuart, "inOutQuart", InOutQuart},
    EasingCurve{Ease::InQuint, "inQuint", InQuint},
    EasingCurve{Ease::OutQuint, "outQuint", OutQuint},
    EasingCurve{Ease::InOutQuint, "inOutQuint", InOutQuint},
    EasingCurve{Ease::InExpo, "inExpo", InExpo},
    EasingCurve{Ease::OutExpo, "outExpo", OutExpo},
    EasingCurve{Ease::InOutExpo, "inOutExpo", InOutExpo},
    EasingCurve{Ease::InCirc, "inCirc", InCirc},
    EasingCurve{Ease::OutCirc, "outCirc", OutCirc},
    EasingCurve{Ease::InOutCirc, "inOutCirc", InOutCirc},
    EasingCurve{Ease::InBack, "inBack", InBack},
    EasingCurve{Ease::OutBack, "outBack", OutBack},
    EasingCurve{Ease::InOutBack, "inOutBack", InOutBack},
    EasingCurve{Ease::InElastic, "inElastic", InElastic},
    EasingCurve{Ease::OutElastic, "outElastic", OutElastic},
    EasingCurve{Ease::InOutElastic, "inOutElastic", InOutElastic},
    EasingCurve{Ease::InBounce, "inBounce", InBounce},
    EasingCurve{Ease::OutBounce, "outBounce", OutBounce},
    EasingCurve{Ease::InOutBounce, "inOutBounce", InOutBounce},
};

} // namespace

float Easing::Evaluate(Ease ease, float t) {
    // Times before the start or past the end give the end values, and the root curves stay within
    // their domain.
    t = std::clamp(t, 0.0f, 1.0f);
    return kCurves[static_cast<std::size_t>(ease)].function(t);
}

std::span<const EasingCurve> Easing::All() {
    return kCurves;
}

} // namespace Talvorn::Engine
