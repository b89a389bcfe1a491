/*
 * Connects the settings controls to the stored preferences and opens the links and screens reached
 * from here. Initialize attaches one handler per control; SyncControls then brings the controls to
 * the stored values, and does so again at each showing. Changes go the other way, from handler to
 * PrefController, at once. Buttons act only when CanClick allows it, while the slider, the toggle
 * and the back key skip that test.
 */
#include "game/screens/ui_setting.h"

#include "engine/core/log.h"
#include "engine/services/advertising.h"
#include "engine/services/device.h"
#include "game/ads/corvane_bridge.h"
#include "game/prefs/pref_controller.h"
#include "game/screens/switch_look.h"
#include "game/sound/sound_manager.h"
#include "game/ui/ui_controller.h"
#include "zorvat/build_settings.h"

namespace ZorvatGameplay {

// Meant to run once per screen: handlers are added, not replaced, so a second call would run each
// of them twice per click or change.
void UISetting::Initialize() {
    UIBase::Initialize();
    if (auto* b = BackButton.Get()) b->onClick.Add([this] { OnBack(); });
    if (auto* s = VolumeSlider.Get()) s->onValueChanged.Add([this](float v) { OnVolumeChanged(v); });
    if (auto* b = VibrationButton.Get()) b->onClick.Add([this] { OnVibration(); });
    if (auto* b = EffectButton.Get()) b->onClick.Add([this] { OnEffect(); });
    if (auto* t = ControlLeft.Get()) t->onValueChanged.Add([this](bool v) { OnControlLeft(v); });
    if (auto* b = JoystickSetting.Get()) b->onClick.Add([this] { OnJoystick(); });
    if (auto* b = GDPRSetting.Get()) b->onClick.Add([this] { OnConsent(); });
    if (auto* b = FacebookButton.Get()) b->onClick.Add([this] { OnFacebook(); });
    if (auto* b = WebButton.Get()) b->onClick.Add([this] { OnWeb(); });
    if (auto* b = StoreButton.Get()) b->onClick.Add([this] { OnStore(); });
    if (auto* b = AccessibilityButton.Get()) b->onClick.Add([this] { OnAccessibility(); });
    if (auto* b = CalibrationButton.Get()) b->onClick.Add([this] { OnCalibration(); });
    SyncControls();
    if (TweenSystem::TweenSequence* show = TweenShow.Get()) show->ResetToFromValue();
}

void UISetting::ShowInside() {
    SyncControls();
    const CorvaneBridge* bridge = CorvaneBridge::Instance();
    // Decided at each showing and not in Initialize, so a bridge or a PORS value that arrives
    // later still counts. Without a bridge the button is hidden.
    if (auto* consent = GDPRSetting.Get()) consent->GetGameObject()->SetActive(bridge && bridge->PORS);
}

void UISetting::SyncControls() {
    // The controls follow the stored values without writing them back.
    if (auto* slider = VolumeSlider.Get()) slider->SetValueWithoutNotify(PrefController::Volume());
    // The same call as after a press, so the look comes from the stored value whatever the
    // sequence showed before.
    PlaySwitchLook(VibrationTween.Get(), PrefController::Vibration());
    PlaySwitchLook(EffectTween.Get(), PrefController::Effect());
    if (auto* toggle = ControlLeft.Get()) toggle->SetIsOnWithoutNotify(PrefController::LeftControl());
    SyncJoystickPictures();
}

void UISetting::SyncJoystickPictures() {
    // The two pictures take opposite states, so one replaces the other.
    const bool joystick = PrefController::JoystickControl();
    if (engine::GameObject* show = JoyShow.Get()) show->SetActive(joystick);
    if (engine::GameObject* hide = JoyHide.Get()) hide->SetActive(!joystick);
}

// Hides at once, where OnBack first asks CanClick.
void UISetting::OnBackPressed() {
    UISystem::UIController::HideUI(false);
}

void UISetting::OnBack() {
    if (!CanClick()) return;
    UISystem::UIController::HideUI(false);
}

// Runs for each change the slider reports, so a drag stores its values along the way and not only
// the last one.
void UISetting::OnVolumeChanged(float value) {
    PrefController::Volume(value);
}

void UISetting::OnVibration() {
    if (!CanClick()) return;
    // `on` is the state before the press: if vibration was on, the look plays to off and false is
    // stored.
    const bool on = PrefController::Vibration();
    PlaySwitchLook(VibrationTween.Get(), !on);
    PrefController::Vibration(!on);
}

void UISetting::OnEffect() {
    if (!CanClick()) return;
    const bool on = PrefController::Effect();
    PlaySwitchLook(EffectTween.Get(), !on);
    PrefController::Effect(!on);
}

// The sound belongs to a change by the player; SyncControls sets the toggle without notifying and
// so stays silent.
void UISetting::OnControlLeft(bool value) {
    SoundSystem::SoundManager::Play("Button");
    PrefController::LeftControl(value);
}

void UISetting::OnJoystick() {
    if (!CanClick()) return;
    // The name serves both ways: without an argument it reads, with one it stores. The pictures
    // follow afterwards because they read the stored value.
    PrefController::JoystickControl(!PrefController::JoystickControl());
    SyncJoystickPictures();
}

void UISetting::OnConsent() {
    if (!CanClick()) return;
    engine::Log::Info("GDPR setting");
    OnCornfirmAds();
}

void UISetting::OnCornfirmAds() {
    // The callback is empty, so nothing on this screen waits for the end of the consent flow.
    engine::AdvertisingSdk::Current().ShowConsentFlowForExistingUser([] {});
}

void UISetting::OnFacebook() {
    if (!CanClick()) return;
    engine::Log::Info("Facebook click");
    // The address is a constant of the build settings, as for the other two links, so changing it
    // takes a new build.
    engine::Device::OpenURL(zorvat::settings::kLINK_SOCIAL);
}

void UISetting::OnWeb() {
    if (!CanClick()) return;
    engine::Log::Info("Web click");
    engine::Device::OpenURL(zorvat::settings::kLINK_WEB);
}

void UISetting::OnStore() {
    if (!CanClick()) return;
    engine::Log::Info("Store click");
    engine::Device::OpenURL(zorvat::settings::kLINK_STORE);
}

void UISetting::OnAccessibility() {
    if (!CanClick()) return;
    // No HideUI comes first; ShowUI alone handles the change of screen, here and for the
    // calibration.
    UISystem::UIController::ShowUI(UISystem::GameUI::Accessibility, true, 99);
}

void UISetting::OnCalibration() {
    if (!CanClick()) return;
    UISystem::UIController::ShowUI(UISystem::GameUI::Calibration, true, 99);
}

}  // namespace ZorvatGameplay
