#pragma once

namespace zorvat {

/// Registers "Home Demo" and "Mode Demo": the screen controller over the game's own screen
/// templates ("UI/" + name), starting on the home screen; the second opens the level selection
/// over it. A stand-in for the main scene's path from the splash.
void RegisterMenuDemo();

}  // namespace zorvat
