/*
 * Keeps each song's reached checkpoint times as one space-separated text entry. AddReached reads
 * the list through Reached, inserts the new time and rewrites the whole entry, so pieces that
 * Reached rejected disappear with the next addition.
 */
#include "game/prefs/practice_pref.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "engine/store/key_value_store.h"

namespace ZorvatGameplay {
namespace {

std::string Key(const std::string& songID) {
    return "Reached - " + songID;
}

std::string Write(const std::vector<float>& times) {
    std::string text;
    char buffer[32];
    for (const float t : times) {
        // The shortest text that reads back as the same float.
        const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, t);
        if (ec != std::errc()) continue;
        if (!text.empty()) text += ' ';
        // to_chars writes no terminating zero, so the end pointer sets the length.
        text.append(buffer, end);
    }
    return text;
}

}  // namespace

std::vector<float> PracticePref::Reached(const std::string& songID) {
    const std::string text = engine::KeyValueStore::Shared().GetString(Key(songID));
    std::vector<float> times;
    std::istringstream words(text);
    for (std::string word; words >> word;) {
        float t = 0;
        const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), t);
        // The whole word must convert, which rejects "3s". from_chars also accepts "inf" and
        // "nan", and a NaN would break the ordering that sort relies on. For example, "12.5 x 3
        // 12.5 -1" yields 3 and 12.5.
        if (ec == std::errc() && end == word.data() + word.size() && std::isfinite(t) && t >= 0)
            times.push_back(t);
    }
    std::sort(times.begin(), times.end());
    times.erase(std::unique(times.begin(), times.end()), times.end());
    return times;
}

void PracticePref::AddReached(const std::string& songID, float timestamp) {
    std::vector<float> times = Reached(songID);
    // Exact comparison works because the stored text reads back as the same float. A known time
    // returns without touching the store.
    if (std::find(times.begin(), times.end(), timestamp) != times.end()) return;
    times.insert(std::upper_bound(times.begin(), times.end(), timestamp), timestamp);
    engine::KeyValueStore::Shared().SetString(Key(songID), Write(times));
}

// A checkpoint at 10 s starts at 8 s; one at 1.5 s starts at 0, not before the song.
float PracticePref::StartTime(float timestamp) {
    return std::max(0.0f, timestamp - kPreRollSeconds);
}

}  // namespace ZorvatGameplay
