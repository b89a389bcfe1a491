#pragma once

#include <cstdint>

namespace ZorvatGameplay {

/// Which half of the screen an on-screen control takes.
enum class SideInput : std::int32_t {
    None = 0,
    Left = 1,
    Right = 2,
};

}  // namespace ZorvatGameplay
