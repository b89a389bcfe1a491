/*
 * Animates a control's scale from wherever it stands to a given end, replacing the animation under
 * way.
 */
#include "game/ui/pressable_controls.h"

#include <utility>

namespace UISystem {

void PressEffect::Cache(engine::RectTransform* target) {
    mainTarget = target;
    // Must be read at rest, as both press and release aim at multiples of it.
    if (target) baseScale = target->LocalScale();
}

engine::Tween PressEffect::AddTween(float duration, std::function<void(float)> onUpdate) {
    engine::Tween t = engine::Tweens::ToFloat([] { return 0.0f; }, std::move(onUpdate), 1.0f, duration);
    t.SetEase(engine::Ease::Linear);
    return t;
}

void PressEffect::AnimateTo(engine::Vector3 end) {
    engine::RectTransform* target = mainTarget.Get();
    if (!target) return;
    mainTween.Kill(false);  // stops where it is
    const engine::Vector3 start = target->LocalScale();
    engine::Ref<engine::RectTransform> rect(target);
    mainTween = AddTween(kDuration, [rect, start, end](float p) {
        // From 1 to 1.1, p = 0.5 gives 1.05; a destroyed rectangle is skipped.
        if (engine::RectTransform* r = rect.Get())
            r->SetLocalScale(start + (end - start) * engine::math::Clamp01(p));
    });
}

}  // namespace UISystem
