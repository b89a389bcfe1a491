#pragma once

// The "Gameplay Scene": camera, background, the note controller with its audio source, and the
// end point's object (switched off). Other subsystems add their parts without touching the
// builder: a file of theirs declares
//     ZORVAT_CONTENT("Gameplay Scene/Avatar") { content::AddGameplayScenePart(100, "Avatar", BuildAvatar); }
// and BuildAvatar(GameplayScene&) makes its objects, sets `avatar`, adds components to `endPoint`
// and so on. Parts run after the frame is built, in ascending order, ties by name. A scene
// without an avatar emits the first move at its first frame, so a run starts at once.

namespace engine {
class GameObject;
}

namespace content {

/// The objects a part of the Gameplay Scene builds around.
struct GameplayScene {
    engine::GameObject* camera = nullptr;      ///< the run's camera, at (0, 0, -10)
    engine::GameObject* background = nullptr;  ///< the season's picture, drawn beneath everything
    engine::GameObject* controller = nullptr;  ///< NoteControllerGameplay and its AudioSource
    engine::GameObject* endPoint = nullptr;    ///< switched off; on 1.5 s after the song is over
    engine::GameObject* avatar = nullptr;      ///< set by the part that makes the avatar
};

using GameplayScenePart = void (*)(GameplayScene& scene);

/// Adds a part to every Gameplay Scene built from now on.
void AddGameplayScenePart(int order, const char* name, GameplayScenePart part);

/// Builds the scene's objects into the scene being built; the objects it built around.
GameplayScene BuildGameplayScene();

/// Resource and scene name.
inline constexpr const char* kGameplaySceneName = "Gameplay Scene";
/// Half the visible height of the run's camera, in world units.
inline constexpr float kGameplayCameraSize = 5;

}  // namespace content
