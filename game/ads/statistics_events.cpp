#include "game/ads/statistics_events.h"

#include <cmath>
#include <limits>

#include "game/ads/corvane_bridge.h"
#include "game/prefs/pref_controller.h"

namespace ZorvatGameplay {

std::string StatisticsEvents::Play(std::string_view songId) {
    return "Play_" + std::string(songId);
}

std::string StatisticsEvents::PlayDone(std::string_view songId) {
    return "Play_done_" + std::string(songId);
}

std::string StatisticsEvents::PlayLose(std::string_view songId, float secondsSurvived) {
    return "Play_lose_" + std::string(songId) + "_" + std::to_string(WholeSeconds(secondsSurvived));
}

int StatisticsEvents::WholeSeconds(float seconds) {
    if (!std::isfinite(seconds)) return 0;
    // nearbyint rounds in the default mode, to nearest with ties to even.
    const double rounded = std::nearbyint(static_cast<double>(seconds));
    constexpr double kMax = std::numeric_limits<int>::max();
    return static_cast<int>(rounded < -kMax ? -kMax : rounded > kMax ? kMax : rounded);
}

void StatisticsEvents::SendPlay() {
    CorvaneBridge::LogEvent(Play(PrefController::CurrentSongID()));
}

void StatisticsEvents::SendPlayDone() {
    CorvaneBridge::LogEvent(PlayDone(PrefController::CurrentSongID()));
}

void StatisticsEvents::SendPlayLose(float secondsSurvived) {
    CorvaneBridge::LogEvent(PlayLose(PrefController::CurrentSongID(), secondsSurvived));
}

}  // namespace ZorvatGameplay
