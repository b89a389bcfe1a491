/*
 * Runs engine routines under string ids on one host object, and builds the usual delayed calls. A
 * builder returns a routine, StartCoroutine hands it to the host and keeps the handle in a static
 * map, and StopCoroutine finds it there again. Both call Host() first, since it makes the host
 * when needed and empties the map when the old one is gone.
 */
#include "game/core/coroutine_helper.h"

#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace ZorvatGameplay {

namespace {
void Run(const std::function<void()>& action) {
    if (action) action();
}
}  // namespace

void CoroutineHelper::CreateHelper() {
    engine::GameObject* host = engine::GameObject::Create("[Coroutine Helper]");
    coroutineHelperMono = host->AddComponent<CoroutineHelperMono>();
    // Without this the host, and the routines running on it, would end with the scene that was
    // current when it was made.
    engine::SceneManager::DontDestroyOnLoad(host);
    isFirstCreateHelper = false;
}

// The flag tells a host that was never made from one that was made and since destroyed; only the
// second can leave stale handles in the map.
CoroutineHelperMono* CoroutineHelper::Host() {
    if (isFirstCreateHelper) {
        CreateHelper();
    } else if (!coroutineHelperMono) {
        // The host went with its engine; its routines died with it, so their ids go too.
        CoroutineDictionary.clear();
        CreateHelper();
    }
    return coroutineHelperMono.Get();
}

Coroutine CoroutineHelper::StartCoroutine(std::string_view coroutineID, engine::Routine routine) {
    CoroutineHelperMono* host = Host();
    if (const auto it = CoroutineDictionary.find(coroutineID); it != CoroutineDictionary.end()) {
        host->StopRoutine(it->second);
        // The entry goes before the new routine starts, as that routine's first step may itself
        // call in here and change the map.
        CoroutineDictionary.erase(it);
    }
    const Coroutine handle = host->StartRoutine(std::move(routine));
    CoroutineDictionary.insert_or_assign(std::string(coroutineID), handle);
    return handle;
}

void CoroutineHelper::StopCoroutine(std::string_view coroutineID) {
    CoroutineHelperMono* host = Host();
    if (const auto it = CoroutineDictionary.find(coroutineID); it != CoroutineDictionary.end()) {
        host->StopRoutine(it->second);
        CoroutineDictionary.erase(it);
    }
}

bool CoroutineHelper::IsCoroutineInProcess(std::string_view coroutineID) {
    return CoroutineDictionary.find(coroutineID) != CoroutineDictionary.end();
}

// The callable is taken by value so that the coroutine frame owns it across the wait; a reference
// could dangle by then.
engine::Routine CoroutineHelper::DelayCoroutine(std::function<void()> action, float delay) {
    co_await engine::WaitSeconds(delay);
    Run(action);
}

engine::Routine CoroutineHelper::DelayCoroutine(std::function<void()> actionBefore,
                                                std::function<void()> actionAfter, float delay) {
    Run(actionBefore);
    co_await engine::WaitSeconds(delay);
    Run(actionAfter);
}

engine::Routine CoroutineHelper::WaitCoroutine(std::function<bool()> condition,
                                               std::function<void()> action) {
    co_await engine::WaitUntil(std::move(condition));
    Run(action);
}

engine::Routine CoroutineHelper::WaitCoroutine(std::function<bool()> condition,
                                               std::function<void()> actionBefore,
                                               std::function<void()> actionAfter) {
    Run(actionBefore);
    co_await engine::WaitUntil(std::move(condition));
    Run(actionAfter);
}

engine::Routine CoroutineHelper::JumpFrame(std::function<void()> action, int Frames) {
    // With Frames at 2 the action follows the second end of frame; at 0 it runs in the routine's
    // first step.
    for (int i = 0; i < Frames; ++i) co_await engine::EndOfFrame();
    Run(action);
}

engine::Routine CoroutineHelper::JumpFrame(std::function<void()> actionBefore,
                                           std::function<void()> actionAfter, int Frames) {
    Run(actionBefore);
    for (int i = 0; i < Frames; ++i) co_await engine::EndOfFrame();
    Run(actionAfter);
}

}  // namespace ZorvatGameplay
