#pragma once

// A hash of the run's state, for replays: the song time, the avatar (place, velocity, state,
// health, revives, flags), the score's counters, and every hazard of the controller's list (its
// state, its animation's time and every part's place and visibility). Floats go in bit for bit,
// so that the smallest difference between a run and its replay shows.

#include <cstdint>
#include <string_view>

namespace ZorvatGameplay {
class NoteControllerGameplay;
}

namespace zorvat {

/// FNV-1a of some bytes, continued from `hash`.
std::uint64_t HashBytes(std::string_view bytes, std::uint64_t hash = 14695981039346656037ull);

/// The hash of the run as it stands; 0 without a run.
std::uint64_t RunStateHash(const ZorvatGameplay::NoteControllerGameplay* controller);

}  // namespace zorvat
