#pragma once

#include <cstdint>

namespace engine {

/// The engine's seedable random source (xoshiro128**); one stream for the whole game.
class Random {
public:
    /// Restarts the stream from a seed; the same seed gives the same draws.
    static void Seed(std::uint64_t seed);
    /// Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    /// Uniform float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    /// Uniform float in [0, 1].
    static float Value();
    /// Next raw 32 bits.
    static std::uint32_t Next();
};

}  // namespace engine
