/*
 * Keeps the selected song's identifier in a function-local static, built on first use; readers get
 * a copy.
 */
#include "game/charts/current_song.h"

namespace ZorvatGameplay {

namespace {
std::string& Current() {
    static std::string songID = "Clock";
    return songID;
}
}  // namespace

std::string CurrentSongIDForCatalogue() {
    return Current();
}
void SetCurrentSongIDForCatalogue(std::string songID) {
    Current() = std::move(songID);
}

}  // namespace ZorvatGameplay
