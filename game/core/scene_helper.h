#pragma once

#include <functional>
#include <string>

#include "engine/core/routine.h"

namespace ZorvatGameplay {

/// Step-wise routines that load and unload scenes and report when they are done. The caller
/// starts them (usually through CoroutineHelper) on a host that survives the load.
class SceneHelper {
public:
    /// Loads the scene in place of the loaded ones; ends once the load is done.
    static engine::Routine LoadAsync(std::string sceneName);
    /// Loads the scene beside the loaded ones: `onStartLoading` at once, `onLoading` every frame
    /// with the progress from 0 to 1, and `onFinishLoading` half a second of real time after the
    /// scene is ready. Each may be empty.
    static engine::Routine LoadAsyncAdditive(std::string sceneName, std::function<void()> onStartLoading,
                                             std::function<void(float)> onLoading,
                                             std::function<void()> onFinishLoading);
    /// The same without the start and progress calls.
    static engine::Routine LoadAsyncAdditive(std::string sceneName, std::function<void()> onFinishLoading);
    /// Loads the scene beside the loaded ones; ends once the load is done.
    static engine::Routine LoadAsyncAdditive(std::string sceneName);
    /// Unloads the scene and calls `onFinishUnloading` at the end of the frame the unload is done.
    static engine::Routine UnloadScene(std::string sceneName, std::function<void()> onFinishUnloading);
};

}  // namespace ZorvatGameplay
