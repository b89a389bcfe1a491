#pragma once

#include <cstdint>

namespace ZorvatGameplay {

/// The season whose colours a run is drawn in.
enum class SeasonID : std::int32_t {
    Spring = 0,
    Summer = 1,
    Autumn = 2,
    Winter = 3,
};

}  // namespace ZorvatGameplay
