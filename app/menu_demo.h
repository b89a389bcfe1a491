#pragma once

namespace zorvat {

/// Registers the demo scenes of the menu screens, each with the screen controller on the game's
/// own templates ("UI/" + name; a screen whose template is not there yet gets a plain stand-in):
/// "Shop Demo" opens the shop over the home screen, "Settings Demo" the settings pop-up, and
/// "Tutorial Demo" the tutorial scene with its overlay.
void RegisterMenuDemos();

}  // namespace zorvat
