#pragma once

// The five screens that move the game between its scenes: the run's scene and the tutorial's are
// loaded beside the main scene and unloaded again, each step a keyed routine of CoroutineHelper,
// so that a second start of a key replaces the first.

#include <string_view>

#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "game/ui/game_ui.h"
#include "game/ui/ui_base.h"

namespace UISystem {

/// The base of the transition screens that wait for both a scene operation and their own show
/// sequence: `animateDone` is set when the show sequence finishes playing forwards.
class UITransitionBase : public UIBase {
public:
    /// Optional (template): filled horizontally with the progress of the scene load.
    engine::Ref<engine::Image> ProgressBar;

    /// Attaches the end of the show sequence to `animateDone` (the base Initialize is not called).
    void Initialize() override;

    bool LoadDone() const { return loadDone; }
    bool AnimateDone() const { return animateDone; }

protected:
    /// Clears both flags and the progress, at the start of a showing.
    void ResetFlags();
    /// Starts routine `delayKey`: 0.25 s later routine `loadKey` loads `sceneName` beside the
    /// loaded scenes, showing its progress, and sets `loadDone` when it is ready.
    void LoadBeside(std::string_view delayKey, std::string_view loadKey, std::string_view sceneName);
    /// Starts routine `waitKey`: once `loadDone` and `animateDone` are both set, opens `next`
    /// over this screen (hiding it).
    void OpenWhenDone(std::string_view waitKey, GameUI next);
    void SetProgress(float progress);

    bool loadDone = false;
    bool animateDone = false;
};

/// Screen `Loading`: loads the "Gameplay Scene" and opens the run's HUD.
class UILoadingGameplay : public UITransitionBase {
public:
    void ShowInside() override;
};

/// Screen `LoadTutorial`: loads the "Tutorial Scene" and opens the tutorial overlay.
class UILoadingTutorial : public UITransitionBase {
public:
    void ShowInside() override;
};

/// Screen `Replay`: ends the run, unloads its scene and opens `Loading`, which plays the current
/// song again.
class UIReplayGameplay : public UITransitionBase {
public:
    void ShowInside() override;
};

/// Screen `Unloading`: ends the run, unloads its scene and closes every screen down to the home
/// screen.
class UIUnloadingGameplay : public UIBase {
public:
    void ShowInside() override;
};

/// Screen `UnloadTutorial`: unloads the tutorial's scene, closes every screen down to the home
/// screen and opens the song selection.
class UIUnloadingTutorial : public UIBase {
public:
    void ShowInside() override;
};

/// The scenes the transition screens load and unload.
inline constexpr std::string_view kGameplayScene = "Gameplay Scene";
inline constexpr std::string_view kTutorialScene = "Tutorial Scene";
/// The wait before a load or an unload, and after an unload before the screens close.
inline constexpr float kTransitionDelay = 0.25f;

}  // namespace UISystem
