/*
 * Wraps the engine's asynchronous scene operations in coroutines that wait across frames and then
 * call back. A routine ends early, without its finish callback, when the engine returns no
 * operation. Names and callbacks are taken by value because the coroutine outlives the call that
 * made it; a reference could dangle after the first suspension.
 */
#include "game/core/scene_helper.h"

#include <algorithm>

#include "engine/core/scene.h"

namespace ZorvatGameplay {

namespace {
// Loads report 0.9 when the scene is built and waits for activation; the float division that
// produces it may land a hair above, which must still count as the last loading frame.
constexpr float kLoadedProgress = 0.9f;
constexpr float kProgressSlack = 1e-6f;
constexpr float kSettleSeconds = 0.5f;
}  // namespace

engine::Routine SceneHelper::LoadAsync(std::string sceneName) {
    auto operation = engine::SceneManager::LoadSceneAsync(sceneName, engine::LoadSceneMode::Single);
    if (!operation) co_return;
    while (!operation->IsDone()) co_await engine::NextFrame();
}

engine::Routine SceneHelper::LoadAsyncAdditive(std::string sceneName, std::function<void()> onStartLoading,
                                               std::function<void(float)> onLoading,
                                               std::function<void()> onFinishLoading) {
    if (onStartLoading) onStartLoading();
    auto operation = engine::SceneManager::LoadSceneAsync(sceneName, engine::LoadSceneMode::Additive);
    if (!operation) co_return;
    while (operation->Progress() <= kLoadedProgress + kProgressSlack) {
        // Rescales 0 to 0.9 onto 0 to 1: a progress of 0.45 is reported as 0.5, and a value a hair
        // above 0.9 is held at 1.
        if (onLoading) onLoading(std::min(operation->Progress() / kLoadedProgress, 1.0f));
        co_await engine::NextFrame();
    }
    co_await engine::WaitRealSeconds(kSettleSeconds);
    if (onFinishLoading) onFinishLoading();
}

engine::Routine SceneHelper::LoadAsyncAdditive(std::string sceneName, std::function<void()> onFinishLoading) {
    // The longer overload skips empty callbacks, so this one still waits the half second before
    // finishing, unlike the name-only overload, which ends as soon as the operation is done.
    co_await LoadAsyncAdditive(std::move(sceneName), nullptr, nullptr, std::move(onFinishLoading));
}

engine::Routine SceneHelper::LoadAsyncAdditive(std::string sceneName) {
    auto operation = engine::SceneManager::LoadSceneAsync(sceneName, engine::LoadSceneMode::Additive);
    if (!operation) co_return;
    while (!operation->IsDone()) co_await engine::NextFrame();
}

engine::Routine SceneHelper::UnloadScene(std::string sceneName, std::function<void()> onFinishUnloading) {
    auto operation = engine::SceneManager::UnloadSceneAsync(sceneName);
    if (!operation) co_return;
    co_await engine::WaitFor(operation);
    co_await engine::EndOfFrame();
    if (onFinishUnloading) onFinishUnloading();
}

}  // namespace ZorvatGameplay
