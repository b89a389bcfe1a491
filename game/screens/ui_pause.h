#pragma once

#include "engine/core/object.h"
#include "game/tween/tween_sequence.h"
#include "game/ui/pressable_controls.h"
#include "game/ui/ui_base.h"

namespace ZorvatGameplay {

/// The pause pop-up over the HUD: quick settings bound to the preferences (volume, vibration,
/// effects, control side, joystick display, consent), Home, and Continue, which closes it and
/// starts the HUD's resume count-down. The player's input is off while it is open.
class UIPause : public UISystem::UIBase {
public:
    engine::Ref<UISystem::ButtonEffect> BackButton;
    engine::Ref<UISystem::SliderEffect> VolumeSlider;
    engine::Ref<UISystem::ButtonEffect> VibrationButton;
    engine::Ref<UISystem::ButtonEffect> EffectButton;
    /// On look at the sequence's start, off look at its end.
    engine::Ref<TweenSystem::TweenSequence> VibrationTween;
    engine::Ref<TweenSystem::TweenSequence> EffectTween;
    engine::Ref<UISystem::ToggleEffect> ControlLeft;
    engine::Ref<UISystem::ButtonEffect> GDPRSetting;
    engine::Ref<UISystem::ButtonEffect> HomeButton;
    engine::Ref<UISystem::ButtonEffect> ContinueButton;
    engine::Ref<UISystem::ButtonEffect> JoystickSetting;
    engine::Ref<engine::GameObject> JoyShow;  // the joystick-mode picture
    engine::Ref<engine::GameObject> JoyHide;  // the button-mode picture

    void Initialize() override;
    void ShowInside() override;
    void OnBackPressed() override;

    void OnContinue();
    void OnVolumeChanged(float value);
    void OnVibrationButton();
    void OnEffectButton();
    void OnControlLeftChanged(bool value);
    void OnJoystickButton();
    void OnGDPRButton();
    void OnHomeButton();

private:
    /// Puts every control at the value its preference holds.
    void Refresh();
    void Resume();
    void UpdateJoystickPictures();
};

}  // namespace ZorvatGameplay
