#pragma once

#include <array>
#include <cstdint>
#include <string_view>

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

/// The kind's name ("Arrow"); empty for a number that names no kind.
constexpr std::string_view NoteIDName(NoteID id) {
    constexpr std::array<std::string_view, 25> names = {
        "None",        "Arrow",        "ArrowLine",    "Circle",     "Dot",
        "DotLine",     "DoubleSquare", "Explosion",    "Image",      "Lazer",
        "LineRounded", "LineSquare",   "RainSquare",   "SquareFall", "Square",
        "SquareLine",  "Triangle",     "TriangleLine", "WaveLine",   "CircleBullet",
        "Save",        "ShakeScreen",  "Vibrate",      "Squid",      "CircleBorder"};
    auto i = static_cast<std::int32_t>(id);
    return i >= 0 && i <= kLastNoteID ? names[static_cast<std::size_t>(i)] : std::string_view();
}

}  // namespace ZorvatGameplay
