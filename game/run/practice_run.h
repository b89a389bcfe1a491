#pragma once

// The practice that runs started from the level selection play: the song it is for and the song
// time it starts at (the pre-roll before one of the song's reached checkpoints, or 0).

#include <optional>
#include <string>
#include <string_view>

namespace ZorvatGameplay {

class PracticeRun {
public:
    /// The next runs of `songID` start at `startTime` (Replay too); `Player::Practice` says
    /// whether they are practice runs.
    static void Set(std::string songID, float startTime);
    static void Clear();
    /// Where a run of `songID` starts; none when no practice was chosen for that song.
    static std::optional<float> StartTime(std::string_view songID);

private:
    static inline std::string _songID;
    static inline std::optional<float> _startTime;
};

}  // namespace ZorvatGameplay
