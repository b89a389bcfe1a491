#pragma once

#include <cstdint>

namespace ZorvatGameplay {

/// Easing curve numbers of the chart keys "ShowEase" and "HideEase", handed to the tweening
/// engine unchanged. Each standard family takes three numbers: in, out, in-out.
enum class EasingCurve : std::int32_t {
    Unset = 0,  // the tweening engine's default curve
    Linear = 1,
    InSine = 2,
    OutSine = 3,
    InOutSine = 4,
    InQuad = 5,
    OutQuad = 6,
    InOutQuad = 7,
    InCubic = 8,
    OutCubic = 9,
    InOutCubic = 10,
    InQuart = 11,
    OutQuart = 12,
    InOutQuart = 13,
    InQuint = 14,
    OutQuint = 15,
    InOutQuint = 16,
    InExpo = 17,
    OutExpo = 18,
    InOutExpo = 19,
    InCirc = 20,
    OutCirc = 21,
    InOutCirc = 22,
    InElastic = 23,
    OutElastic = 24,
    InOutElastic = 25,
    InBack = 26,
    OutBack = 27,
    InOutBack = 28,
    InBounce = 29,
    OutBounce = 30,
    InOutBounce = 31,
    Flash = 32,
    InFlash = 33,
    OutFlash = 34,
    InOutFlash = 35,
    // 36 and 37 belong to the tweening engine and are not used in charts.
};

}  // namespace ZorvatGameplay
