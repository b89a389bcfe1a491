#pragma once

#include <vector>

#include "engine/core/math.h"

namespace ZorvatGameplay {

/// Small random draws over the engine's random stream.
class RandomHelper {
public:
    /// True when a uniform integer in 0..1 is 1.
    static bool RandomBool();
    /// The element at a uniform index; (0, 0, 0) for an empty list.
    static engine::Vector3 RandomInListVector3(const std::vector<engine::Vector3>& list);
};

}  // namespace ZorvatGameplay
