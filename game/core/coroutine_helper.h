#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/core/coroutine_helper_mono.h"

namespace ZorvatGameplay {

/// The handle of a routine started through CoroutineHelper.
using Coroutine = engine::RoutineHandle;

/// Routines under caller-chosen ids on a hidden host that survives scene changes, and the
/// builders of the game's delayed calls.
class CoroutineHelper {
public:
    /// Stops the routine registered under `coroutineID` (if any), starts `routine` on the host
    /// (its first step runs inside this call) and registers it under the id.
    static Coroutine StartCoroutine(std::string_view coroutineID, engine::Routine routine);
    /// Stops the routine registered under `coroutineID` and forgets the id.
    static void StopCoroutine(std::string_view coroutineID);
    /// True while an entry is registered under the id, even once its routine has ended.
    static bool IsCoroutineInProcess(std::string_view coroutineID);

    // Routine builders; every action may be empty, and an empty one is skipped.

    /// Waits `delay` seconds of game time, then runs `action`.
    static engine::Routine DelayCoroutine(std::function<void()> action, float delay);
    /// Runs `actionBefore` at once, waits `delay` seconds of game time, runs `actionAfter`.
    static engine::Routine DelayCoroutine(std::function<void()> actionBefore,
                                          std::function<void()> actionAfter, float delay);
    /// Waits until `condition` answers true (tested once per frame), then runs `action`.
    static engine::Routine WaitCoroutine(std::function<bool()> condition, std::function<void()> action);
    /// Runs `actionBefore` at once, waits for `condition`, runs `actionAfter`.
    static engine::Routine WaitCoroutine(std::function<bool()> condition, std::function<void()> actionBefore,
                                         std::function<void()> actionAfter);
    /// Waits for the end of the frame `Frames` times, then runs `action`; at once for 0 or less.
    static engine::Routine JumpFrame(std::function<void()> action, int Frames);
    /// Runs `actionBefore` at once, then as JumpFrame(actionAfter, Frames).
    static engine::Routine JumpFrame(std::function<void()> actionBefore, std::function<void()> actionAfter,
                                     int Frames);

    /// The host object's component, made if there is none yet.
    static CoroutineHelperMono* Host();

private:
    static void CreateHelper();

    static inline std::map<std::string, Coroutine, std::less<>> CoroutineDictionary;
    static inline bool isFirstCreateHelper = true;
    static inline engine::Ref<CoroutineHelperMono> coroutineHelperMono;
};

}  // namespace ZorvatGameplay
