#include "game/sound/sound_tools.h"

#include <algorithm>
#include <utility>

#include "engine/anim/tweens.h"

namespace SoundSystem {

engine::Tween SoundTools::Float(float from, float to, float duration, std::function<void()> onStart,
                                std::function<void(float)> onUpdate, std::function<void()> onComplete,
                                engine::Ease ease) {
    // The current value and the callbacks live inside the tween and end with it.
    struct State {
        float value;
        std::function<void(float)> onUpdate;
        std::function<void()> onComplete;
    };
    engine::TweenValue end;
    end.f[0] = to;
    engine::Tween tween =
        engine::Tweens::Create(engine::TweenValueKind::Float, {}, {}, end, std::max(duration, 0.0f));
    State* state = tween.EmplaceState<State>(State{from, std::move(onUpdate), std::move(onComplete)});
    if (!state) return tween;
    tween.SetValueAccess([state](engine::TweenValue& v) { v.f[0] = state->value; },
                         [state](const engine::TweenValue& v) { state->value = v.f[0]; });
    tween.SetEase(ease);
    if (state->onUpdate) tween.OnUpdate([state] { state->onUpdate(state->value); });
    if (state->onComplete) tween.OnComplete([state] { state->onComplete(); });

    // The engine moves a tween first at its next update; callers rely on the fade having begun
    // when this returns (a fade-in starts its source here), so the start and first value come now.
    if (onStart) onStart();
    if (!tween.IsActive()) return tween;
    if (state->onUpdate) state->onUpdate(from);
    if (duration <= 0) tween.Complete();
    return tween;
}

engine::Tween SoundTools::Float(float duration, std::function<void()> onStart,
                                std::function<void(float)> onUpdate, std::function<void()> onComplete,
                                engine::Ease ease) {
    return Float(0.0f, 1.0f, duration, std::move(onStart), std::move(onUpdate), std::move(onComplete), ease);
}

engine::Tween SoundTools::Timer(float delay, engine::TweenCallback action) {
    engine::Tween timer =
        engine::Tweens::Create(engine::TweenValueKind::None, {}, {}, {}, std::max(delay, 0.0f));
    timer.OnComplete(std::move(action));
    return timer;
}

}  // namespace SoundSystem
