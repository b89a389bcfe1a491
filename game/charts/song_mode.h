#pragma once

#include <cstdint>

namespace ZorvatGameplay {

/// The difficulty mode of a chart; a chart without one reads as 0, which no mode page shows.
enum class SongMode : std::int32_t {
    Easy = 1,
    Normal = 2,
    Crazy = 3,
    Impossible = 4,
    Challenge = 5,
};

}  // namespace ZorvatGameplay
