/*
 * Holds one song id and start time for the whole program; Set replaces both, and StartTime answers
 * only when the id matches exactly.
 */
#include "game/run/practice_run.h"

#include <utility>

namespace ZorvatGameplay {

void PracticeRun::Set(std::string songID, float startTime) {
    _songID = std::move(songID);
    _startTime = startTime;
}

void PracticeRun::Clear() {
    _songID.clear();
    _startTime.reset();
}

std::optional<float> PracticeRun::StartTime(std::string_view songID) {
    if (!_startTime || songID != _songID) return std::nullopt;
    return _startTime;
}

}  // namespace ZorvatGameplay
