#pragma once

#include "engine/input/callback_list.h"

namespace ZorvatGameplay {

/// What the run's screens do to a run, for tools and scripted input that drive it from outside:
/// the game's classes see the same calls and events as from the screens.
class RunRemote {
public:
    /// As the pause button: the controls go off and "PauseGameplay" is emitted.
    static void Pause();
    /// As the end of the resume count-down: the controls come back and "ContinueGameplay" is
    /// emitted (without the count-down itself).
    static void Continue();

    /// Called with true by Pause() and false by Continue(), before either acts: the calls a
    /// recording keeps, where the pauses the game makes itself (a revive offer) are not inputs.
    static inline engine::CallbackList<bool> Requested;
};

}  // namespace ZorvatGameplay
