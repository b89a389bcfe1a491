#pragma once

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "game/tween/tween_sequence.h"
#include "game/ui/pressable_controls.h"
#include "game/ui/ui_base.h"

namespace ZorvatGameplay {

/// The settings pop-up (screen Setting): master volume, vibration, visual effects, the side of
/// the on-screen controls, joystick or button steering, the consent choices (only where the
/// consent service asks for privacy options), the three links of the build settings, and the way
/// to the accessibility panel and the offset calibration. Every change is stored at once through
/// the preferences, whose events carry it to a running game.
class UISetting : public UISystem::UIBase {
public:
    engine::Ref<UISystem::ButtonEffect> BackButton;
    engine::Ref<UISystem::SliderEffect> VolumeSlider;
    engine::Ref<UISystem::ButtonEffect> VibrationButton;
    /// Its start shows the on look, its end the off look.
    engine::Ref<TweenSystem::TweenSequence> VibrationTween;
    engine::Ref<UISystem::ButtonEffect> EffectButton;
    /// Its start shows the on look, its end the off look.
    engine::Ref<TweenSystem::TweenSequence> EffectTween;
    /// On: the joystick on the left.
    engine::Ref<UISystem::ToggleEffect> ControlLeft;
    engine::Ref<UISystem::ButtonEffect> GDPRSetting;
    engine::Ref<UISystem::ButtonEffect> FacebookButton;
    engine::Ref<UISystem::ButtonEffect> WebButton;
    engine::Ref<UISystem::ButtonEffect> StoreButton;
    engine::Ref<UISystem::ButtonEffect> JoystickSetting;
    /// The joystick-mode picture.
    engine::Ref<engine::GameObject> JoyShow;
    /// The button-mode picture.
    engine::Ref<engine::GameObject> JoyHide;
    engine::Ref<UISystem::ButtonEffect> AccessibilityButton;
    engine::Ref<UISystem::ButtonEffect> CalibrationButton;

    /// Opens the advertising SDK's consent choices for a player who has answered them.
    void OnCornfirmAds();

    void Initialize() override;
    void ShowInside() override;
    void OnBackPressed() override;

    // Handlers of the controls.
    void OnBack();
    void OnVolumeChanged(float value);
    void OnVibration();
    void OnEffect();
    void OnControlLeft(bool value);
    void OnJoystick();
    void OnConsent();
    void OnFacebook();
    void OnWeb();
    void OnStore();
    /// Opens the panel or the calibration in the pop-up's place; their back comes back here.
    void OnAccessibility();
    void OnCalibration();

private:
    void SyncControls();
    void SyncJoystickPictures();
};

}  // namespace ZorvatGameplay
