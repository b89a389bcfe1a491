/*
 * Ties the panel's controls to the stored accessibility preferences in both directions. A change
 * made by the player goes from the control's handler straight into AccessibilityPref; each showing
 * goes the other way, with Refresh copying the stored values into the controls. The panel keeps no
 * values of its own.
 */
#include "game/screens/ui_accessibility.h"

#include <cmath>
#include <string>

#include "engine/ui/text.h"
#include "game/prefs/accessibility_pref.h"
#include "game/ui/ui_controller.h"

namespace ZorvatGameplay {

using UISystem::GameUI;
using UISystem::UIController;

namespace {

// Rounds to the nearest whole percent: a share of 0.456 shows as "46 %".
void ShowPercent(const engine::Ref<engine::Text>& text, float share) {
    if (engine::Text* t = text.Get()) t->SetText(std::to_string(std::lround(share * 100)) + " %");
}

}  // namespace

// Each control is optional: a missing one is skipped and the others still work. Only the two
// buttons ask CanClick first; sliders and toggles take every change.
void UIAccessibility::Initialize() {
    UIBase::Initialize();
    if (UISystem::ButtonEffect* back = BackButton.Get())
        back->onClick.Add([this] {
            if (CanClick()) OnBackPressed();
        });
    if (UISystem::ButtonEffect* calibrate = CalibrationButton.Get())
        calibrate->onClick.Add([this] {
            if (CanClick()) UIController::ShowUI(GameUI::Calibration, false, 99);
        });
    if (UISystem::SliderEffect* slider = ShakeSlider.Get())
        slider->onValueChanged.Add([this](float value) {
            AccessibilityPref::ShakeIntensity(value);
            // Reads the preference back instead of using `value`, so the label shows what is
            // stored.
            ShowPercent(ShakeValue, AccessibilityPref::ShakeIntensity());
        });
    if (UISystem::SliderEffect* slider = FlashSlider.Get())
        slider->onValueChanged.Add([this](float value) {
            AccessibilityPref::FlashIntensity(value);
            ShowPercent(FlashValue, AccessibilityPref::FlashIntensity());
        });
    if (UISystem::ToggleEffect* toggle = ColorBlindToggle.Get())
        toggle->onValueChanged.Add([](bool on) { AccessibilityPref::ColorBlindPalette(on); });
    if (UISystem::ToggleEffect* toggle = ReducedMotionToggle.Get())
        toggle->onValueChanged.Add([](bool on) { AccessibilityPref::ReducedMotion(on); });
}

void UIAccessibility::ShowInside() {
    Refresh();
}

void UIAccessibility::OnBackPressed() {
    UIController::HideUI(true);
}

// The setters without notification keep the handlers from running and writing the values straight
// back. As the handlers also update the percent labels, the labels have to be set here separately.
void UIAccessibility::Refresh() {
    if (UISystem::SliderEffect* slider = ShakeSlider.Get())
        slider->SetValueWithoutNotify(AccessibilityPref::ShakeIntensity());
    if (UISystem::SliderEffect* slider = FlashSlider.Get())
        slider->SetValueWithoutNotify(AccessibilityPref::FlashIntensity());
    ShowPercent(ShakeValue, AccessibilityPref::ShakeIntensity());
    ShowPercent(FlashValue, AccessibilityPref::FlashIntensity());
    if (UISystem::ToggleEffect* toggle = ColorBlindToggle.Get())
        toggle->SetIsOnWithoutNotify(AccessibilityPref::ColorBlindPalette());
    if (UISystem::ToggleEffect* toggle = ReducedMotionToggle.Get())
        toggle->SetIsOnWithoutNotify(AccessibilityPref::ReducedMotion());
}

}  // namespace ZorvatGameplay
