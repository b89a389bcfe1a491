#pragma once

// The "Tutorial Scene": the run's scene (content/run/gameplay_scene.h, with its avatar, controls,
// screen wall and end point) playing the tutorial's own short chart, "Tutorial Data/Tutorial".
// Its end point finishes the tutorial instead of a run, and appears only when the tutorial
// overlay asks for it (TutorialController); the end of the chart does not show it.

namespace content {

/// Builds the tutorial's objects into the scene being built.
void BuildTutorialScene();

/// Resource and scene name.
inline constexpr const char* kTutorialSceneName = "Tutorial Scene";
/// Resource path of the tutorial's chart.
inline constexpr const char* kTutorialChartPath = "Tutorial Data/Tutorial";

}  // namespace content
