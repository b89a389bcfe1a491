/*
 * Runs the scene changes of the boot as routines. SplashLoader waits, then replaces the splash
 * with the loading scene. There FirstLoading initializes the services in Awake and chains two
 * sequences by their events in Start: the show's start loads the main scene, its finish plays the
 * hide, and the hide's finish shows the notice and unloads the loading scene. GameLoader is a
 * separate loader that survives scene changes.
 */
#include "game/screens/boot_loaders.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "game/core/coroutine_helper.h"
#include "game/core/scene_helper.h"
#include "game/core/startup_helper.h"
#include "game/screens/ui_notice.h"

namespace ZorvatGameplay {

namespace {

constexpr float kGameLoaderWait = 8;

engine::Routine SplashToLoading(float timeInSplash) {
    co_await engine::WaitSeconds(timeInSplash);
    const Coroutine load =
        CoroutineHelper::StartCoroutine("SplashToLoading2", SceneHelper::LoadAsync(kLoadingScene));
    co_await engine::WaitUntil([load] { return !load.IsRunning(); });
}

// The name is taken by value because the routine is still waiting after its caller has returned; a
// reference could dangle by then.
engine::Routine WaitThenLoad(float seconds, std::string sceneName) {
    co_await engine::WaitSeconds(seconds);
    co_await SceneHelper::LoadAsync(std::move(sceneName));
}

}  // namespace

void SplashLoader::Awake() {
    // Started through CoroutineHelper and not on this component, which belongs to the scene being
    // replaced.
    CoroutineHelper::StartCoroutine("SplashToLoading1", SplashToLoading(TimeInSplash));
}

void FirstLoading::Awake() {
    StartupHelper::Initialize();
}

void FirstLoading::Start() {
    TweenSystem::TweenSequence* show = TweenUIShow.Get();
    TweenSystem::TweenSequence* hide = TweenUIHide.Get();
    if (!show || !hide) {
        // Without its animation the boot still hands over to the main scene.
        engine::Log::Warning("FirstLoading has no show or hide sequence; the boot goes on without it");
        // The same order as with the animation: load first, unload last. OnShowFinished is left
        // out, as it only plays the hide sequence.
        OnShowStarted();
        OnHideFinished();
        return;
    }
    show->EventStart = TweenSystem::Event::Forward;
    show->EventFinish = TweenSystem::Event::Forward;
    hide->EventFinish = TweenSystem::Event::Forward;
    // The handlers are added before PlayForward, so a start event raised at once still finds its
    // listener.
    show->OnStartEvent.Add([this] { OnShowStarted(); });
    show->OnFinishEvent.Add([this] { OnShowFinished(); });
    hide->OnFinishEvent.Add([this] { OnHideFinished(); });
    show->PlayForward();
}

void FirstLoading::OnShowStarted() {
    StartRoutine(SceneHelper::LoadAsyncAdditive(kMainScene));
}

void FirstLoading::OnShowFinished() {
    if (TweenSystem::TweenSequence* hide = TweenUIHide.Get()) hide->PlayForward();
}

void FirstLoading::OnHideFinished() {
    UINotice::ShowAtFirstLaunch();
    StartRoutine(SceneHelper::UnloadScene(kLoadingScene, nullptr));
}

void GameLoader::Awake() {
    // A later loader destroys its own object and starts no wait; the first one stays the instance.
    if (instance) {
        engine::Destroy(GetGameObject());
        return;
    }
    instance = this;
    engine::SceneManager::DontDestroyOnLoad(GetGameObject());
    StartRoutine(WaitThenLoad(kGameLoaderWait, kLoadingScene));
}

void GameLoader::SplashToLoading() {
    LoadScene("LoadingScene");
}

void GameLoader::LoadSceneLoading() {
    LoadScene("Loading");
}

void GameLoader::LoadSceneMenu() {
    LoadScene("Menu");
}

void GameLoader::LoadScene(std::string sceneName) {
    StartRoutine(SceneHelper::LoadAsync(std::move(sceneName)));
}

}  // namespace ZorvatGameplay
