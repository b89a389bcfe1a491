#pragma once

#include <functional>

#include "engine/anim/ease.h"
#include "engine/anim/tween.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"

namespace SoundSystem {

/// Small helpers of the sound system: components, float animations and delayed calls. The
/// animations are tweens of the tweening engine on game time; the delays are routines that the
/// caller starts on the behaviour that owns them, so they end with it.
class SoundTools {
public:
    /// The object's component of type T, added if missing.
    template <class T>
    static T* GetOrAddComponent(engine::GameObject* object) {
        if (T* found = object->GetComponent<T>()) return found;
        return object->AddComponent<T>();
    }

    /// Animates a float from `from` to `to` over `duration` seconds of game time: `onStart` when
    /// it starts (within this call), `onUpdate` with the current value at every step (the first at
    /// once, the last with `to`), `onComplete` at the end; each only if given. Killing the tween
    /// ends it without `onComplete`.
    static engine::Tween Float(float from, float to, float duration, std::function<void()> onStart,
                               std::function<void(float)> onUpdate, std::function<void()> onComplete,
                               engine::Ease ease = engine::Ease::Linear);
    /// The same from 0 to 1.
    static engine::Tween Float(float duration, std::function<void()> onStart,
                               std::function<void(float)> onUpdate, std::function<void()> onComplete,
                               engine::Ease ease = engine::Ease::Linear);

    /// Runs `action` after `delay` seconds of game time (at the next update when 0 or less);
    /// killing the timer cancels it. Allocates nothing.
    static engine::Tween Timer(float delay, engine::TweenCallback action);
};

}  // namespace SoundSystem
