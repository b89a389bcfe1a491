// Shakes: a path of turning points around the start, the same on every replay and seek.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/anim/tween_engine.h"
#include "engine/core/random.h"

namespace engine {

namespace {

// Uniform in [-1, 1] from a seed and a turning point's number.
double Hash11(std::uint32_t seed, std::uint32_t n) {
    // Mixes seed and number with no stored state, so a turning point comes out the same whenever
    // it is asked for.
    std::uint32_t x = seed ^ (n * 0x9E3779B9u);
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    x ^= x >> 16;
    return static_cast<double>(x) / 4294967295.0 * 2.0 - 1.0;
}

}  // namespace

Tween TweenEngine::CreateShake(TweenReader reader, TweenWriter writer, float duration,
                               const ShakeSettings& settings) {
    TweenValue strength;
    strength.f[0] = settings.strength.x;
    strength.f[1] = settings.strength.y;
    strength.f[2] = settings.strength.z;
    Tween t = CreateValue(TweenValueKind::Shake, std::move(reader), std::move(writer), strength, duration);
    SetEaseOf(N(t.index_), Ease::Linear);
    Extra& extra = ExtraOf(t.index_);
    extra.shake = settings;
    // Drawn once at creation, which fixes the whole path for later seeks and replays.
    extra.shakeSeed = settings.random ? settings.random->Next() : Random::Next();
    return t;
}

// Rebuilds the path from its first turning point on each call, so the result depends on the
// fraction alone and seeking back needs no history.
Vector3 TweenEngine::ShakeOffset(std::uint32_t i, double fraction) {
    const Hot& n = N(i);
    const Extra& c = ExtraOf(i);
    // Vibrato 10 over 0.5 seconds gives 5 segments. At least 2 are needed to have one turning
    // point between start and end.
    const int segments = std::max(2, static_cast<int>(std::lround(c.shake.vibrato * n.duration)));
    const double s = fraction * segments;
    int seg = static_cast<int>(std::floor(s));
    if (seg >= segments) return {};
    if (seg < 0) seg = 0;
    // Turning points 1..segments-1 lie on a path whose direction reverses and then turns at random.
    double angle = (Hash11(c.shakeSeed, 0) + 1) * 180.0;
    Vector3 from, to;
    for (int k = 1; k <= seg + 1; ++k) {
        from = to;
        // The last segment leads back to zero, so the shake ends on its start value.
        if (k >= segments) {
            to = {};
            break;
        }
        // With randomness 90 each turn is between 90 and 270 degrees.
        angle += 180.0 + Hash11(c.shakeSeed, static_cast<std::uint32_t>(k)) * c.shake.randomness;
        // With 5 segments the strength falls from 0.8 at point 1 to 0.2 at point 4.
        const double fade = c.shake.fadeOut ? 1.0 - static_cast<double>(k) / segments : 1.0;
        const double r = angle * std::numbers::pi / 180.0;
        to = Vector3(static_cast<float>(c.shake.strength.x * std::cos(r) * fade),
                     static_cast<float>(c.shake.strength.y * std::sin(r) * fade),
                     static_cast<float>(c.shake.strength.z * std::cos(r) * fade));
    }
    // At s = 2.25 this is a quarter of the way from point 2 to point 3.
    Vector3 offset = math::Lerp(from, to, static_cast<float>(s - seg));
    if (c.shake.snapping) offset = {std::round(offset.x), std::round(offset.y), std::round(offset.z)};
    return offset;
}

}  // namespace engine
