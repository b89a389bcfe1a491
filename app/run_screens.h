#pragma once

// The run's screens around a run started from the command line (--play, --chart) while no main
// scene holds them: a persistent canvas above the run's controls with the screen controller,
// which makes every screen from its template and opens the HUD.

namespace zorvat {

/// Sorting order of the screens' canvas: above the run's controls, so that the pause button and
/// the pop-ups take their fingers first.
inline constexpr int kRunScreensOrder = 20;

/// Makes the screen controller with the HUD as its start screen; call before the run loads, so
/// that the HUD hears the run's checkpoints as they are announced.
void OpenRunScreens();

}  // namespace zorvat
