/*
 * Binds the pause controls to the stored preferences and leads back to the run or out to the
 * menus. Initialize attaches the handlers, and Refresh copies the preferences into the controls at
 * each showing, so changes made on another screen appear here. The handlers write straight to
 * PrefController, with no apply step. Resume is the shared way back to the run, while OnHomeButton
 * leaves without it.
 */
#include "game/screens/ui_pause.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/core/event_system_helper.h"
#include "game/player/ui_input_canvas.h"
#include "game/prefs/pref_controller.h"
#include "game/run/note_controller_gameplay.h"
#include "game/screens/switch_look.h"
#include "game/sound/sound_manager.h"
#include "game/ui/ui_controller.h"

namespace ZorvatGameplay {

using Events = EventSystemHelper;
using UISystem::GameUI;
using UISystem::UIController;

namespace {

// Skips a control that is not set. The click handler keeps a plain pointer to the screen, so the
// screen must still exist whenever the control can be clicked.
template <class Control, class Screen, class Handler>
void Attach(const engine::Ref<Control>& control, Screen* screen, Handler handler) {
    if (Control* c = control.Get()) c->onClick.Add([screen, handler] { (screen->*handler)(); });
}

}  // namespace

void UIPause::Initialize() {
    UIBase::Initialize();
    Attach(BackButton, this, &UIPause::OnContinue);
    Attach(ContinueButton, this, &UIPause::OnContinue);
    Attach(VibrationButton, this, &UIPause::OnVibrationButton);
    Attach(EffectButton, this, &UIPause::OnEffectButton);
    Attach(JoystickSetting, this, &UIPause::OnJoystickButton);
    Attach(GDPRSetting, this, &UIPause::OnGDPRButton);
    Attach(HomeButton, this, &UIPause::OnHomeButton);
    if (UISystem::SliderEffect* slider = VolumeSlider.Get())
        slider->onValueChanged.Add([this](float value) { OnVolumeChanged(value); });
    if (UISystem::ToggleEffect* toggle = ControlLeft.Get())
        toggle->onValueChanged.Add([this](bool value) { OnControlLeftChanged(value); });
    Refresh();
}

void UIPause::ShowInside() {
    Refresh();
    // No method here turns the input on again; Resume only hides the screen and emits
    // StartCountPause.
    UIInputCanvas::SetRunInput(false);
}

void UIPause::Refresh() {
    // Set without notifying, because onValueChanged would write the value just read back to the
    // preferences; for the toggle below it would also play the button sound.
    if (UISystem::SliderEffect* slider = VolumeSlider.Get())
        slider->SetValueWithoutNotify(PrefController::Volume());
    SetSwitchLook(VibrationTween.Get(), PrefController::Vibration());
    SetSwitchLook(EffectTween.Get(), PrefController::Effect());
    if (UISystem::ToggleEffect* toggle = ControlLeft.Get())
        toggle->SetIsOnWithoutNotify(PrefController::LeftControl());
    UpdateJoystickPictures();
}

void UIPause::UpdateJoystickPictures() {
    const bool joystick = PrefController::JoystickControl();
    if (engine::GameObject* show = JoyShow.Get()) show->SetActive(joystick);
    if (engine::GameObject* hide = JoyHide.Get()) hide->SetActive(!joystick);
}

void UIPause::Resume() {
    UIController::HideUI(false);
    Events::EmitEvent(Events::StartCountPause);
}

// The back key resumes without the CanClick test that the buttons pass through.
void UIPause::OnBackPressed() {
    Resume();
}

void UIPause::OnContinue() {
    if (CanClick()) Resume();
}

void UIPause::OnVolumeChanged(float value) {
    PrefController::Volume(value);
}

void UIPause::OnVibrationButton() {
    if (!CanClick()) return;
    // `on` is the new state, the reverse of the stored one; the look and the preference both take
    // it, so they stay in step.
    const bool on = !PrefController::Vibration();
    PlaySwitchLook(VibrationTween.Get(), on);
    PrefController::Vibration(on);
}

void UIPause::OnEffectButton() {
    if (!CanClick()) return;
    const bool on = !PrefController::Effect();
    PlaySwitchLook(EffectTween.Get(), on);
    PrefController::Effect(on);
}

// The toggle hands over its new state, so it is stored as given and not flipped like the button
// settings.
void UIPause::OnControlLeftChanged(bool value) {
    SoundSystem::SoundManager::Play("Button");
    PrefController::LeftControl(value);
}

void UIPause::OnJoystickButton() {
    if (!CanClick()) return;
    // Stored before the pictures change, because UpdateJoystickPictures reads the preference back.
    PrefController::JoystickControl(!PrefController::JoystickControl());
    UpdateJoystickPictures();
}

void UIPause::OnGDPRButton() {
    if (CanClick()) engine::Log::Info("GDPR setting");
}

void UIPause::OnHomeButton() {
    if (!CanClick()) return;
    // Back in the menus, the song the player picks there is the one that plays.
    NoteControllerGameplay::ClearRunSong();
    // Hidden directly and not through Resume, so StartCountPause is not emitted on the way to the
    // menus.
    UIController::HideUI(false);
    UIController::ShowUI(GameUI::Unloading, true, 99);
}

}  // namespace ZorvatGameplay
