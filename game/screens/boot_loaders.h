#pragma once

// The boot components outside the screen system: the splash hands over to the boot loading
// scene, whose FirstLoading prepares the process-wide services, loads the main scene beside
// itself and removes itself.

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/tween/tween_sequence.h"

namespace ZorvatGameplay {

/// The splash scene's loader: `TimeInSplash` seconds after its object is made, the boot loading
/// scene replaces the splash.
class SplashLoader : public engine::Behaviour {
public:
    float TimeInSplash = 2;  // scene value

    void Awake() override;
};

/// The boot loading scene's sequence: the start-up services when its object is made; then the
/// show sequence, with the main scene's load starting beside it; the hide sequence; and at its
/// end the boot scene unloads itself, whatever the state of the main scene's load.
class FirstLoading : public engine::Behaviour {
public:
    engine::Ref<TweenSystem::TweenSequence> TweenUIShow;  // scene value
    engine::Ref<TweenSystem::TweenSequence> TweenUIHide;  // scene value

    void Awake() override;
    void Start() override;

private:
    void OnShowStarted();
    void OnShowFinished();
    void OnHideFinished();
};

/// A second boot component for a scene that carries it (none does): one per process, it stays
/// across scene changes and 8 seconds after it is made loads "Loading Scene" in place of the
/// current scenes.
class GameLoader : public engine::Behaviour {
public:
    void Awake() override;

    /// Each loads a scene in place of the current ones, on this loader.
    void SplashToLoading();
    void LoadSceneLoading();
    void LoadSceneMenu();
    void LoadScene(std::string sceneName);
    void MenuScene() {}

private:
    static inline engine::Ref<GameLoader> instance;
};

/// Scene names of the boot.
inline constexpr const char* kSplashScene = "Splash Scene";
inline constexpr const char* kLoadingScene = "Loading Scene";
inline constexpr const char* kMainScene = "Main Scene";

}  // namespace ZorvatGameplay
