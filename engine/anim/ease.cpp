/*
 * Turns a curve number into an `Ease` and computes that curve's progress at a fraction t.
 * EvaluateEase is one switch over closed formulas; the in-out quadratic, bounce and flash shapes
 * sit in helpers because several cases share them. Most in-out curves join two half-size pieces at
 * t = 0.5. Nothing here keeps state, and t is not clamped in general, so callers pass 0..1.
 */
#include "engine/anim/ease.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kElasticPeriod = 0.3;
constexpr double kElasticInOutPeriod = 0.45;

// Four arcs of one parabola. Since k = w * w, the first arc reaches exactly 1 at t = 1 / w. Later
// arcs are shifted to their low point and lifted so that they touch 1 at both edges: the second
// has its low at 0.75 and gains 0.25 at its edges.
double OutBounce(double t) {
    constexpr double k = 7.5625, w = 2.75;
    if (t < 1 / w) return k * t * t;
    if (t < 2 / w) {
        t -= 1.5 / w;
        return k * t * t + 0.75;
    }
    if (t < 2.5 / w) {
        t -= 2.25 / w;
        return k * t * t + 0.9375;
    }
    t -= 2.625 / w;
    return k * t * t + 0.984375;
}

// The second half is the first turned about (0.5, 0.5): t = 0.25 gives 0.125 and t = 0.75 gives
// 0.875.
double InOutQuad(double t) {
    return t < 0.5 ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
}

// One pass of a flash curve, shaped by the family member.
double FlashPass(Ease ease, double f) {
    switch (ease) {
        case Ease::InFlash:
            return f * f;
        case Ease::OutFlash:
            return 1 - (1 - f) * (1 - f);
        case Ease::InOutFlash:
            return InOutQuad(f);
        default:
            return f;
    }
}

// Splits t into a pass and the fraction inside it; odd passes run back. For t = 0.4, s is 1.2:
// pass 1, fraction 0.2, so the plain shape gives 0.8.
double Flash(Ease ease, double t) {
    const double s = t * kFlashPasses;
    int pass = static_cast<int>(std::floor(s));
    // At t = 1, floor gives pass 3, an odd one that would return 0. Held at pass 2 the fraction is
    // 1, and the curve ends on 1.
    if (pass >= kFlashPasses) pass = kFlashPasses - 1;
    if (pass < 0) pass = 0;
    const double eased = FlashPass(ease, s - pass);
    return pass % 2 == 0 ? eased : 1 - eased;
}

}  // namespace

Ease EaseFromNumber(int number) {
    // The range is checked before the cast, since narrowing to the 8-bit enum would turn 257 into
    // Linear.
    return number >= 0 && number <= kLastEase ? static_cast<Ease>(number) : Ease::Default;
}

double EvaluateEase(Ease ease, double t) {
    switch (ease) {
        case Ease::Default:
            // Recurses one level only, because kDefaultEase is itself not `Default`.
            return EvaluateEase(kDefaultEase, t);
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -0.5 * (std::cos(kPi * t) - 1);
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return -t * (t - 2);
        case Ease::InOutQuad:
            return InOutQuad(t);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            const double u = t - 1;
            return u * u * u + 1;
        }
        case Ease::InOutCubic: {
            if (t < 0.5) return 4 * t * t * t;
            const double u = 2 * t - 2;
            return 0.5 * (u * u * u + 2);
        }
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart: {
            const double u = t - 1;
            return 1 - u * u * u * u;
        }
        case Ease::InOutQuart: {
            if (t < 0.5) return 8 * t * t * t * t;
            const double u = 2 * t - 2;
            return 1 - 0.5 * u * u * u * u;
        }
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint: {
            const double u = t - 1;
            return u * u * u * u * u + 1;
        }
        case Ease::InOutQuint: {
            if (t < 0.5) return 16 * t * t * t * t * t;
            const double u = 2 * t - 2;
            return 0.5 * (u * u * u * u * u + 2);
        }
        // The exponential curves jump to their exact ends, as the classic equations do.
        case Ease::InExpo:
            // Without the guard t = 0 would give 2^-10, about 0.001, instead of 0.
            return t <= 0 ? 0 : std::pow(2.0, 10 * (t - 1));
        case Ease::OutExpo:
            return t >= 1 ? 1 : 1 - std::pow(2.0, -10 * t);
        case Ease::InOutExpo:
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            if (t < 0.5) return 0.5 * std::pow(2.0, 10 * (2 * t - 1));
            return 0.5 * (2 - std::pow(2.0, -10 * (2 * t - 1)));
        case Ease::InCirc:
            // fmax keeps the root real when rounding or a t just above 1 makes the difference
            // negative.
            return 1 - std::sqrt(std::fmax(0.0, 1 - t * t));
        case Ease::OutCirc: {
            const double u = t - 1;
            return std::sqrt(std::fmax(0.0, 1 - u * u));
        }
        case Ease::InOutCirc: {
            const double u = 2 * t;
            if (u < 1) return -0.5 * (std::sqrt(std::fmax(0.0, 1 - u * u)) - 1);
            const double v = u - 2;
            return 0.5 * (std::sqrt(std::fmax(0.0, 1 - v * v)) + 1);
        }
        // Elastic with amplitude 1: the phase shift is a quarter period.
        case Ease::InElastic: {
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            const double p = kElasticPeriod, s = p / 4, u = t - 1;
            return -(std::pow(2.0, 10 * u) * std::sin((u - s) * 2 * kPi / p));
        }
        case Ease::OutElastic: {
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            const double p = kElasticPeriod, s = p / 4;
            return std::pow(2.0, -10 * t) * std::sin((t - s) * 2 * kPi / p) + 1;
        }
        case Ease::InOutElastic: {
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            const double p = kElasticInOutPeriod, s = p / 4, u = 2 * t - 1;
            if (u < 0) return -0.5 * std::pow(2.0, 10 * u) * std::sin((u - s) * 2 * kPi / p);
            return 0.5 * std::pow(2.0, -10 * u) * std::sin((u - s) * 2 * kPi / p) + 1;
        }
        case Ease::InBack: {
            const double s = kBackOvershoot;
            // Negative until t = s / (s + 1), about 0.63, with a lowest value near -0.1.
            return t * t * ((s + 1) * t - s);
        }
        case Ease::OutBack: {
            const double s = kBackOvershoot, u = t - 1;
            return u * u * ((s + 1) * u + s) + 1;
        }
        case Ease::InOutBack: {
            // Each half is scaled by 0.5, which would halve the dip; the larger overshoot brings
            // it back to about 0.1.
            const double s = kBackOvershoot * 1.525;
            const double u = 2 * t;
            if (u < 1) return 0.5 * (u * u * ((s + 1) * u - s));
            const double v = u - 2;
            return 0.5 * (v * v * ((s + 1) * v + s) + 2);
        }
        case Ease::InBounce:
            return 1 - OutBounce(1 - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5 ? 0.5 * (1 - OutBounce(1 - 2 * t)) : 0.5 * OutBounce(2 * t - 1) + 0.5;
        case Ease::Flash:
        case Ease::InFlash:
        case Ease::OutFlash:
        case Ease::InOutFlash:
            return Flash(ease, t);
    }
    // Reached only by a value that is no enumerator; it then runs linearly.
    return t;
}

}  // namespace engine
