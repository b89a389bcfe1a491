#pragma once

#include <string>

namespace ZorvatGameplay {

/// The identifier of the song the player has selected, as the catalogue reads it. Until the
/// game preferences exist it is kept here, starting at "Clock".
std::string CurrentSongIDForCatalogue();
void SetCurrentSongIDForCatalogue(std::string songID);

}  // namespace ZorvatGameplay
