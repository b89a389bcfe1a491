#pragma once

// The "Tutorial Scene", loaded beside the main scene by the LoadTutorial screen: a camera, and
// whatever the tutorial's parts add. A part is declared as the Gameplay Scene's are:
//     ZORVAT_CONTENT("Tutorial Scene/Guide") { content::AddTutorialScenePart(100, "Guide", BuildGuide); }

namespace engine {
class GameObject;
}

namespace content {

/// The objects a part of the Tutorial Scene builds around.
struct TutorialScene {
    engine::GameObject* camera = nullptr;  ///< the tutorial's camera, at (0, 0, -10)
};

using TutorialScenePart = void (*)(TutorialScene& scene);

/// Adds a part to every Tutorial Scene built from now on; parts run in ascending order, ties by
/// name.
void AddTutorialScenePart(int order, const char* name, TutorialScenePart part);

/// Builds the scene's objects into the scene being built.
void BuildTutorialScene();

}  // namespace content
