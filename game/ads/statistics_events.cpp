/*
 * Builds the names of the play events and sends them for the current song through CorvaneBridge.
 * The overloads that return a string wrap those that write into a caller's buffer, so each name is
 * put together in one place.
 */
#include "game/ads/statistics_events.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "game/ads/corvane_bridge.h"
#include "game/prefs/pref_controller.h"

namespace ZorvatGameplay {

std::string StatisticsEvents::Play(std::string_view songId) {
    return "Play_" + std::string(songId);
}

std::string StatisticsEvents::PlayDone(std::string_view songId) {
    std::string name;
    PlayDone(name, songId);
    return name;
}

std::string StatisticsEvents::PlayLose(std::string_view songId, float secondsSurvived) {
    std::string name;
    PlayLose(name, songId, secondsSurvived);
    return name;
}

// The returned view points into `name` and is valid only until that string is changed or
// destroyed.
std::string_view StatisticsEvents::PlayDone(std::string& name, std::string_view songId) {
    name.assign("Play_done_").append(songId);
    return name;
}

std::string_view StatisticsEvents::PlayLose(std::string& name, std::string_view songId,
                                            float secondsSurvived) {
    // An int needs at most 11 characters with its sign, so 16 always suffice and the conversion
    // result needs no check. "Clock" with 12.5 seconds gives "Play_lose_Clock_12".
    char seconds[16];
    const auto end = std::to_chars(seconds, seconds + sizeof seconds, WholeSeconds(secondsSurvived)).ptr;
    name.assign("Play_lose_").append(songId).append(1, '_').append(seconds, end);
    return name;
}

int StatisticsEvents::WholeSeconds(float seconds) {
    if (!std::isfinite(seconds)) return 0;
    // nearbyint rounds in the default mode, to nearest with ties to even.
    const double rounded = std::nearbyint(static_cast<double>(seconds));
    constexpr double kMax = std::numeric_limits<int>::max();
    // Limited before the cast, because converting a double outside the int range is undefined
    // behaviour.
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
