#pragma once

#include <span>
#include <string_view>

namespace Talvorn::Engine {

// The Penner easing set. Each curve maps normalised time t in 0..1 to progress; every curve starts at
// 0 and ends at 1 (Back and Elastic overshoot on the way).
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

struct EasingCurve {
    Ease ease;
    std::string_view name; // "outQuint", as layouts and logs name them
    float (*function)(float t);
};

class Easing {
public:
    // Progress at t (clamped to 0..1).
    static float Evaluate(Ease ease, float t);
    // Every curve, in the order of the enumeration.
    static std::span<const EasingCurve> All();
};

} // namespace Talvorn::Engine
