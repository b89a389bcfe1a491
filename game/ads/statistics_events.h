#pragma once

#include <string>
#include <string_view>

namespace ZorvatGameplay {

/// The game's statistics events: their names, and senders that name the current song.
/// Everything goes out through CorvaneBridge::LogEvent.
class StatisticsEvents {
public:
    static constexpr std::string_view RewardRevive = "reward_revive";
    static constexpr std::string_view RewardUnlockItems = "reward_unlock_items";
    static constexpr std::string_view RewardWheel = "reward_wheel";

    /// "Play_" + song id: Play pressed on the level selection.
    static std::string Play(std::string_view songId);
    /// "Play_done_" + song id: the run's end point is reached.
    static std::string PlayDone(std::string_view songId);
    /// "Play_lose_" + song id + "_" + the whole seconds survived: every end of a run.
    static std::string PlayLose(std::string_view songId, float secondsSurvived);
    /// The same two names written into `name`, which allocates nothing when it has room for
    /// `NameCapacity` (a run reserves it when it is built).
    static std::string_view PlayDone(std::string& name, std::string_view songId);
    static std::string_view PlayLose(std::string& name, std::string_view songId, float secondsSurvived);
    static constexpr std::size_t NameCapacity(std::size_t songIdLength) { return songIdLength + 32; }
    /// Seconds to the nearest whole number, halves to the even one (12.5 gives 12, 13.5 gives 14).
    static int WholeSeconds(float seconds);

    // The same events for the current song (PrefController::CurrentSongID), sent at once.
    static void SendPlay();
    static void SendPlayDone();
    static void SendPlayLose(float secondsSurvived);
};

}  // namespace ZorvatGameplay
