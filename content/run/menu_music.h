#pragma once

namespace ZorvatGameplay {
class BGMController;
}

namespace content {

/// The menu music's object, which lives for the whole game: the home theme's player and the
/// song preview's player, with the home theme clip.
ZorvatGameplay::BGMController* BuildMenuMusic();

}  // namespace content
