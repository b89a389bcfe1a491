#pragma once

#include <cstdint>

namespace ZorvatGameplay {

/// The avatar's body shape.
enum class PlayerRenderID : std::int32_t {
    Square = 1,
};

}  // namespace ZorvatGameplay
