#pragma once

namespace zorvat {

/// Registers "Demo": every factory sprite in a grid with its name, the avatar's two materials
/// animating, a particle fountain, and a square steered by the move action that dashes on the
/// dash button; K shakes the camera.
void RegisterDemoScene();

}  // namespace zorvat
