#pragma once

// The checkpoints of each song that the player has reached in a run, for practice runs that start
// at one of them. Stored as the checkpoints' song times, in order, under "Reached - <songID>".

#include <string>
#include <vector>

namespace ZorvatGameplay {

class PracticePref {
public:
    /// Seconds of song played before the checkpoint a practice run starts at.
    static constexpr float kPreRollSeconds = 2;

    /// The reached checkpoints' times of a song, ascending; parts of a damaged entry that do not
    /// read as times are left out.
    static std::vector<float> Reached(const std::string& songID);
    /// Adds a checkpoint's time to the song's reached ones (once).
    static void AddReached(const std::string& songID, float timestamp);
    /// The song time a practice run from the checkpoint at `timestamp` starts at.
    static float StartTime(float timestamp);
};

}  // namespace ZorvatGameplay
