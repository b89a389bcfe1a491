#pragma once

// The "Main Scene": the screens' canvas with the screen controller, which makes every screen from
// its template "UI/" + name and opens the home screen, and the pause that focus loss brings.
// It is never unloaded; runs and the tutorial load beside it.

namespace content {

/// Builds the scene's objects into the scene being built.
void BuildMainScene();

/// Sorting order of the screens' canvas: above the run's input canvas.
inline constexpr int kScreensCanvasOrder = 20;

}  // namespace content
