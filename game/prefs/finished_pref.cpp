/*
 * Keeps one finished mark per song in the shared store; only a stored 1 counts. An empty song ID
 * is neither read nor written, so the bare prefix is not used as a key.
 */
#include "game/prefs/finished_pref.h"

#include "engine/store/key_value_store.h"

namespace ZorvatGameplay {
namespace {

std::string Key(const std::string& songID) {
    return "Finished - " + songID;
}

}  // namespace

bool FinishedPref::Finished(const std::string& songID) {
    return !songID.empty() && engine::KeyValueStore::Shared().GetInt(Key(songID)) == 1;
}

void FinishedPref::MarkFinished(const std::string& songID) {
    if (!songID.empty()) engine::KeyValueStore::Shared().SetInt(Key(songID), 1);
}

}  // namespace ZorvatGameplay
