#pragma once

#include <cstdint>

namespace engine {

/// A seedable random source (xoshiro128**) of its own: for draws that are kept apart from the
/// engine's stream.
class RandomStream {
public:
    RandomStream() : RandomStream(0x5A0E7A7ull) {}
    explicit RandomStream(std::uint64_t seed) { Seed(seed); }
    /// Restarts the stream from a seed; the same seed gives the same draws.
    void Seed(std::uint64_t seed);
    /// Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    /// Uniform float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);
    /// Uniform float in [0, 1].
    float Value();
    /// Next raw 32 bits.
    std::uint32_t Next();

private:
    std::uint32_t state_[4];
};

/// The engine's seedable random source: one stream for the whole game, but for what keeps a
/// RandomStream of its own.
class Random {
public:
    static void Seed(std::uint64_t seed) { stream_.Seed(seed); }
    static int Range(int minInclusive, int maxExclusive) { return stream_.Range(minInclusive, maxExclusive); }
    static float Range(float minInclusive, float maxInclusive) {
        return stream_.Range(minInclusive, maxInclusive);
    }
    static float Value() { return stream_.Value(); }
    static std::uint32_t Next() { return stream_.Next(); }

private:
    static inline RandomStream stream_;
};

}  // namespace engine
