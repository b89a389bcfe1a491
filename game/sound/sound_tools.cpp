#include "game/sound/sound_tools.h"

#include <algorithm>

#include "engine/core/time.h"

namespace SoundSystem {

engine::Routine SoundTools::Float(float from, float to, float duration, std::function<void()> onStart,
                                  std::function<void(float)> onUpdate, std::function<void()> onComplete,
                                  Ease ease) {
    if (onStart) onStart();
    float elapsed = 0;
    while (elapsed < duration) {
        const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
        if (onUpdate) onUpdate(from + (to - from) * ease(t));
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
    }
    if (onUpdate) onUpdate(to);
    if (onComplete) onComplete();
}

engine::Routine SoundTools::Float(float duration, std::function<void()> onStart,
                                  std::function<void(float)> onUpdate, std::function<void()> onComplete,
                                  Ease ease) {
    return Float(0.0f, 1.0f, duration, std::move(onStart), std::move(onUpdate), std::move(onComplete), ease);
}

engine::Routine SoundTools::Delay(float delay, std::function<void()> action) {
    co_await engine::WaitSeconds(delay);
    if (action) action();
}

}  // namespace SoundSystem
