#pragma once

#include <vector>

namespace engine {

/// One key of an authored curve: a value at a time with its incoming and outgoing slopes.
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

/// An authored curve: cubic Hermite segments between keys; flat before the first and after the last.
class AnimationCurve {
public:
    AnimationCurve() = default;
    /// Keys in any order; they are sorted by time.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    /// A straight line from (0, 0) to (1, 1).
    static AnimationCurve Linear();

    /// Value at `time`; 0 for a curve without keys.
    float Evaluate(float time) const;
    const std::vector<Keyframe>& Keys() const { return keys_; }

private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine
