#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/core/random.h"

namespace ZorvatGameplay {

/// Small random draws over the engine's random stream.
class RandomHelper {
public:
    /// True when a uniform integer in 0..1 is 1.
    static bool RandomBool();
    /// The element at a uniform index; (0, 0, 0) for an empty list.
    static engine::Vector3 RandomInListVector3(const std::vector<engine::Vector3>& list);
    /// The draws of the menus and of the sounds' variants, kept apart from the engine's stream that
    /// runs draw from: what the menus do, and when, never moves a run.
    static engine::RandomStream& Menus();
};

}  // namespace ZorvatGameplay
