/*
 * Runs each scene change as a chain of keyed routines, where the end of one step starts the next.
 * The loading and replay screens run two things side by side, the scene work and their own show
 * sequence, and each sets one flag; a third routine waits for both flags before it opens the next
 * screen. The two unloading screens keep no flags: they unload, wait 0.25 s and then close the
 * screens. Flags have to be cleared before the routines of a showing start.
 */
#include "game/screens/transition_screens.h"

#include <functional>
#include <string>

#include "game/core/coroutine_helper.h"
#include "game/core/event_system_helper.h"
#include "game/core/scene_helper.h"
#include "game/tween/tween_sequence.h"
#include "game/ui/ui_controller.h"

namespace UISystem {

using ZorvatGameplay::CoroutineHelper;
using ZorvatGameplay::EventSystemHelper;
using ZorvatGameplay::SceneHelper;

namespace {

// The unload of `sceneName` under `unloadKey`; its finishing action starts, under the same key,
// the last 0.25 s before `then` (the unload's own routine is at its end by then).
void UnloadThen(std::string_view unloadKey, std::string_view sceneName, std::function<void()> then) {
    // Both names are copied into strings here, because the callback runs after the caller's views
    // may have ended.
    CoroutineHelper::StartCoroutine(
        unloadKey, SceneHelper::UnloadScene(std::string(sceneName), [key = std::string(unloadKey),
                                                                     then = std::move(then)] {
            CoroutineHelper::StartCoroutine(key, CoroutineHelper::DelayCoroutine(then, kTransitionDelay));
        }));
}

}  // namespace

// This handler is what sets `animateDone`, so OpenWhenDone depends on the show sequence being
// played forwards to its end.
void UITransitionBase::Initialize() {
    IsInitialize = true;
    if (TweenSystem::TweenSequence* show = TweenShow.Get()) {
        show->EventFinish = TweenSystem::Event::Forward;
        show->OnFinishEvent.Add([this] { animateDone = true; });
    }
}

// Must come before the routines start: flags left true by an earlier showing would let the wait
// end at once.
void UITransitionBase::ResetFlags() {
    loadDone = false;
    animateDone = false;
    SetProgress(0);
}

void UITransitionBase::SetProgress(float progress) {
    if (engine::Image* bar = ProgressBar.Get()) bar->SetFillAmount(progress);
}

void UITransitionBase::LoadBeside(std::string_view delayKey, std::string_view loadKey,
                                  std::string_view sceneName) {
    CoroutineHelper::StartCoroutine(
        delayKey, CoroutineHelper::DelayCoroutine(
                      [this, key = std::string(loadKey), scene = std::string(sceneName)] {
                          CoroutineHelper::StartCoroutine(
                              key, SceneHelper::LoadAsyncAdditive(
                                       scene, nullptr, [this](float progress) { SetProgress(progress); },
                                       [this] {
                                           // Fills the bar whatever the last progress report was.
                                           SetProgress(1);
                                           loadDone = true;
                                       }));
                      },
                      kTransitionDelay));
}

// Either flag may come first; the wait ends only when both are set.
void UITransitionBase::OpenWhenDone(std::string_view waitKey, GameUI next) {
    CoroutineHelper::StartCoroutine(
        waitKey, CoroutineHelper::WaitCoroutine([this] { return loadDone && animateDone; },
                                                [next] { UIController::ShowUI(next, true, 99); }));
}

// The three keys differ because the wait runs alongside the delay and the load; a shared key would
// make one replace another.
void UILoadingGameplay::ShowInside() {
    ResetFlags();
    LoadBeside("Loaded Gameplay", "Loaded Gameplay1", kGameplayScene);
    OpenWhenDone("Loaded Gameplay2", GameUI::Gameplay);
}

void UILoadingTutorial::ShowInside() {
    ResetFlags();
    LoadBeside("Loaded Tutorial", "Loaded Tutorial1", kTutorialScene);
    OpenWhenDone("Loaded Tutorial2", GameUI::Tutorial);
}

// The event goes out 0.25 s before the unload, while the run's scene is still loaded. `loadDone`
// here means that the scene is gone.
void UIReplayGameplay::ShowInside() {
    ResetFlags();
    CoroutineHelper::StartCoroutine(
        "Unloaded Gameplay",
        CoroutineHelper::DelayCoroutine(
            [] { EventSystemHelper::EmitEvent(EventSystemHelper::StartUnloadGameplay); },
            [this] {
                CoroutineHelper::StartCoroutine(
                    "Unloaded Gameplay1",
                    SceneHelper::UnloadScene(std::string(kGameplayScene), [this] { loadDone = true; }));
            },
            kTransitionDelay));
    // UILoadingGameplay waits under this same key; this wait is already over when it opens
    // `Loading`.
    OpenWhenDone("Loaded Gameplay2", GameUI::Loading);
}

// The callbacks capture nothing, so the chain does not depend on this screen's state.
void UIUnloadingGameplay::ShowInside() {
    CoroutineHelper::StartCoroutine(
        "Unloaded Gameplay",
        CoroutineHelper::DelayCoroutine(
            [] { EventSystemHelper::EmitEvent(EventSystemHelper::StartUnloadGameplay); },
            [] { UnloadThen("Unloaded Gameplay1", kGameplayScene, [] { UIController::HideAllUI(); }); },
            kTransitionDelay));
}

void UIUnloadingTutorial::ShowInside() {
    CoroutineHelper::StartCoroutine("Unloaded Tutorial",
                                    CoroutineHelper::DelayCoroutine(
                                        [] {
                                            UnloadThen("Unloaded Tutorial1", kTutorialScene, [] {
                                                // Hiding comes first, or it would close the song
                                                // selection too.
                                                UIController::HideAllUI();
                                                UIController::ShowUI(GameUI::Mode, true, 99);
                                            });
                                        },
                                        kTransitionDelay));
}

}  // namespace UISystem
