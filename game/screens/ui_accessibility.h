#pragma once

#include "engine/core/object.h"
#include "game/ui/pressable_controls.h"
#include "game/ui/ui_base.h"

namespace engine {
class Text;
}

namespace ZorvatGameplay {

/// The accessibility panel, opened from the settings: screen shake and flash intensity (0 to
/// 100 %), the colour-blind safe palette, reduced motion in the menus, and the offset calibration.
/// Each change is stored at once; runs started from then on follow it.
class UIAccessibility : public UISystem::UIBase {
public:
    engine::Ref<UISystem::ButtonEffect> BackButton;
    engine::Ref<UISystem::SliderEffect> ShakeSlider;
    engine::Ref<UISystem::SliderEffect> FlashSlider;
    engine::Ref<engine::Text> ShakeValue;
    engine::Ref<engine::Text> FlashValue;
    engine::Ref<UISystem::ToggleEffect> ColorBlindToggle;
    engine::Ref<UISystem::ToggleEffect> ReducedMotionToggle;
    engine::Ref<UISystem::ButtonEffect> CalibrationButton;

    void Initialize() override;
    void ShowInside() override;
    void OnBackPressed() override;

private:
    void Refresh();
};

}  // namespace ZorvatGameplay
