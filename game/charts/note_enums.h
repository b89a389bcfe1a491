#pragma once

#include <cstdint>

namespace ZorvatGameplay {

/// The screen edge a record's x is measured from; None measures from the centre.
enum class AnchorLeftRight : std::int32_t { None = 0, Left = 1, Right = 2 };

/// The screen edge a record's y is measured from; None measures from the centre.
enum class AnchorTopBottom : std::int32_t { None = 0, Top = 1, Bottom = 2 };

/// A screen edge.
enum class Side : std::int32_t { Left = 0, Right = 1, Top = 2, Bottom = 3 };

/// How a hazard shows or hides itself.
enum class AnimationType : std::int32_t { None = 0, Scale = 1, Side = 2, Move = 3, Fade = 4 };

/// The wave added to a straight move: sine on y, cosine on x, or both.
enum class MoveType : std::int32_t { None = 0, SinGraph = 1, CosGraph = 2, Both = 3 };

/// Orientation of a screen-wide band.
enum class Direction : std::int32_t { Vertical = 0, Horizontal = 1 };

/// How a band opens.
enum class ScaleType : std::int32_t { ScaleUp = 0, Scale1Direction = 1 };

}  // namespace ZorvatGameplay
