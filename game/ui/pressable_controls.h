#pragma once

#include <functional>

#include "engine/anim/tweens.h"
#include "engine/core/math.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"

namespace UISystem {

/// The grow-while-pressed behaviour the three pressable controls share: 1.1 times the resting
/// scale in 0.15 s on a press, back in 0.15 s on the release, each from the scale reached so far.
class PressEffect {
public:
    static constexpr float kDuration = 0.15f;
    static constexpr float kPressedScale = 1.1f;

    /// Caches the control's rectangle and its resting scale (at creation).
    void Cache(engine::RectTransform* target);
    void Press() { AnimateTo(baseScale * kPressedScale); }
    void Release() { AnimateTo(baseScale); }

    /// Runs p from 0 to 1 in `duration` seconds at constant speed, calling `onUpdate(p)` each step.
    static engine::Tween AddTween(float duration, std::function<void(float)> onUpdate);

    engine::Ref<engine::RectTransform> mainTarget;
    engine::Tween mainTween;
    engine::Vector3 baseScale{1, 1, 1};

private:
    void AnimateTo(engine::Vector3 end);
};

/// A standard control that grows slightly while pressed: the standard handling first, then the
/// press or release animation when the control is interactable.
template <class Control>
class Pressable : public Control {
public:
    void Awake() override { effect_.Cache(this->GetRectTransform()); }
    void OnPointerDown(const engine::PointerEvent& event) override {
        Control::OnPointerDown(event);
        if (this->IsInteractable()) effect_.Press();
    }
    void OnPointerUp(const engine::PointerEvent& event) override {
        Control::OnPointerUp(event);
        if (this->IsInteractable()) effect_.Release();
    }
    const PressEffect& Effect() const { return effect_; }

private:
    PressEffect effect_;
};

class ButtonEffect : public Pressable<engine::Button> {};
class SliderEffect : public Pressable<engine::Slider> {};
class ToggleEffect : public Pressable<engine::Toggle> {};

}  // namespace UISystem
