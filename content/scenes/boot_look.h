#pragma once

// What the splash and the boot loading scene share, so that the hand-over between them shows no
// seam: the backdrop's colour and the game's name in the middle of the screen.

namespace engine {
class Canvas;
class Text;
}  // namespace engine

namespace content {

/// A camera clearing to the boot backdrop, and a canvas of sorting order `order` holding the
/// game's name, which is answered.
engine::Text* BuildBootLook(const char* canvasName, int order, engine::Canvas** canvas);

}  // namespace content
