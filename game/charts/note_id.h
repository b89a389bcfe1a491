#pragma once

#include <cstdint>

namespace ZorvatGameplay {

/// The kind of a chart record, which picks its record class; also the key of the hazard pools.
enum class NoteID : std::int32_t {
    None = 0,
    Arrow = 1,
    ArrowLine = 2,
    Circle = 3,
    Dot = 4,
    DotLine = 5,
    DoubleSquare = 6,
    Explosion = 7,
    Image = 8,
    Lazer = 9,
    LineRounded = 10,
    LineSquare = 11,
    RainSquare = 12,
    SquareFall = 13,
    Square = 14,
    SquareLine = 15,
    Triangle = 16,
    TriangleLine = 17,
    WaveLine = 18,
    CircleBullet = 19,
    Save = 20,
    ShakeScreen = 21,
    Vibrate = 22,
    Squid = 23,
    CircleBorder = 24,
};

/// The lowest and highest kinds that have a record class.
inline constexpr std::int32_t kFirstNoteID = 1;
inline constexpr std::int32_t kLastNoteID = 24;

}  // namespace ZorvatGameplay
