#pragma once

#include <cstdint>

namespace engine {

/// Easing curves, numbered as charts number them. `Default` is OutQuad; the flash family makes
/// three passes (start to end, back, to end again), each pass shaped plainly (Flash), eased in
/// (InFlash), eased out (OutFlash) or eased in and out (InOutFlash) by the quadratic curve.
enum class Ease : std::uint8_t {
    Default = 0,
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
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    Flash,
    InFlash,
    OutFlash,
    InOutFlash,
};

/// Number of the last curve; numbers above it are not curves.
inline constexpr int kLastEase = static_cast<int>(Ease::InOutFlash);
/// The curve that `Default` stands for.
inline constexpr Ease kDefaultEase = Ease::OutQuad;
/// Overshoot of the back curves.
inline constexpr double kBackOvershoot = 1.70158;
/// Passes of the flash curves (odd, so that they end on the end value).
inline constexpr int kFlashPasses = 3;

/// The curve with chart number `number`; numbers outside 0..kLastEase give `Default`.
Ease EaseFromNumber(int number);
/// Progress (0 at t = 0, 1 at t = 1; elastic and back overshoot) of `ease` at fraction t in 0..1.
double EvaluateEase(Ease ease, double t);

}  // namespace engine
