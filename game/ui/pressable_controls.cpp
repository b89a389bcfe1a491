#include "game/ui/pressable_controls.h"

#include <utility>

namespace UISystem {

void PressEffect::Cache(engine::RectTransform* target) {
    mainTarget = target;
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
        if (engine::RectTransform* r = rect.Get())
            r->SetLocalScale(start + (end - start) * engine::math::Clamp01(p));
    });
}

// Each runs the standard control's handling first, then grows or shrinks when interactable.

void ButtonEffect::Awake() {
    effect_.Cache(GetRectTransform());
}
void ButtonEffect::OnPointerDown(const engine::PointerEvent& event) {
    Button::OnPointerDown(event);
    if (IsInteractable()) effect_.Press();
}
void ButtonEffect::OnPointerUp(const engine::PointerEvent& event) {
    Button::OnPointerUp(event);
    if (IsInteractable()) effect_.Release();
}

void SliderEffect::Awake() {
    effect_.Cache(GetRectTransform());
}
void SliderEffect::OnPointerDown(const engine::PointerEvent& event) {
    Slider::OnPointerDown(event);
    if (IsInteractable()) effect_.Press();
}
void SliderEffect::OnPointerUp(const engine::PointerEvent& event) {
    Slider::OnPointerUp(event);
    if (IsInteractable()) effect_.Release();
}

void ToggleEffect::Awake() {
    effect_.Cache(GetRectTransform());
}
void ToggleEffect::OnPointerDown(const engine::PointerEvent& event) {
    Toggle::OnPointerDown(event);
    if (IsInteractable()) effect_.Press();
}
void ToggleEffect::OnPointerUp(const engine::PointerEvent& event) {
    Toggle::OnPointerUp(event);
    if (IsInteractable()) effect_.Release();
}

}  // namespace UISystem
