#pragma once

#include <cstdint>
#include <string_view>

namespace ZorvatGameplay {

/// Where a hazard stands in its life window.
enum class NoteState : std::int32_t {
    None = 0,      ///< prepared, its window not yet open (or reset by a revive)
    Rhythm = 1,    ///< inside its window: on screen and animating
    NotExist = 2,  ///< its window has closed
};

/// "None", "Rhythm" or "NotExist"; empty for any other value.
constexpr std::string_view NoteStateName(NoteState state) {
    switch (state) {
        case NoteState::None:
            return "None";
        case NoteState::Rhythm:
            return "Rhythm";
        case NoteState::NotExist:
            return "NotExist";
    }
    return {};
}

}  // namespace ZorvatGameplay
