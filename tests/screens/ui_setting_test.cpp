// The settings pop-up: every control stores its setting at once and a running game follows it,
// the stored values come back after a restart, the consent button shows only where privacy
// options are required, the links open the build settings' addresses and nothing else, and the
// accessibility panel and the calibration open from it and go back to it.
#include "game/screens/ui_setting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/player/input_canvas.h"
#include "engine/services/device.h"
#include "game/ads/corvane_bridge.h"
#include "game/player/ui_input_canvas.h"
#include "game/prefs/pref_controller.h"
#include "game/screens/ui_accessibility.h"
#include "game/screens/ui_calibration.h"
#include "tests/screens/menu_screens_fixture.h"
#include "zorvat/build_settings.h"

namespace {

using namespace engine;
using namespace ZorvatGameplay;
using UISystem::GameUI;

class UISettingTest : public zorvat::testing::MenuScreensTest {
protected:
    void SetUp() override {
        MenuScreensTest::SetUp();
        PrefController::InitPref();
        Device::ClearRecords();
    }
    UISetting* OpenSetting() { return Open<UISetting>(GameUI::Setting, false); }
    // The switch's knob: right for the on look, left for the off look.
    static float Knob(const Ref<UISystem::ButtonEffect>& button) {
        return static_cast<RectTransform*>(button->GetGameObject()->FindChild("Knob")->GetTransform())
            ->AnchoredPosition()
            .x;
    }
};

TEST_F(UISettingTest, EachControlStoresItsSettingAndTheRunningControlsFollow) {
    UIInputCanvas* controls = content::BuildInputCanvas();
    Frame();
    UISetting* setting = OpenSetting();
    ASSERT_NE(setting, nullptr);
    EXPECT_GT(Knob(setting->VibrationButton), 0) << "on";

    Press(setting->VibrationButton->GetRectTransform());
    Seconds(0.4f);
    EXPECT_FALSE(PrefController::Vibration());
    EXPECT_LT(Knob(setting->VibrationButton), 0) << "the off look";
    Press(setting->EffectButton->GetRectTransform());
    EXPECT_FALSE(PrefController::Effect());
    Press(setting->JoystickSetting->GetRectTransform());
    EXPECT_FALSE(PrefController::JoystickControl());
    EXPECT_FALSE(setting->JoyShow->ActiveSelf());
    EXPECT_TRUE(setting->JoyHide->ActiveSelf());

    ASSERT_EQ(controls->InputJoystick->Side(), SideInput::Left);
    Press(setting->ControlLeft->GetRectTransform());
    EXPECT_FALSE(PrefController::LeftControl());
    EXPECT_EQ(controls->InputJoystick->Side(), SideInput::Right) << "the joystick moves at once";
    EXPECT_EQ(controls->InputButton->Side(), SideInput::Left);

    setting->VolumeSlider->SetValue(0.25f);  // as a drag of the handle reports it
    EXPECT_FLOAT_EQ(PrefController::Volume(), 0.25f);

    // A second launch shows what was stored.
    Relaunch();
    setting = OpenSetting();
    EXPECT_FLOAT_EQ(setting->VolumeSlider->Value(), 0.25f);
    EXPECT_FALSE(setting->ControlLeft->IsOn());
    EXPECT_LT(Knob(setting->VibrationButton), 0);
    EXPECT_LT(Knob(setting->EffectButton), 0);
    EXPECT_TRUE(setting->JoyHide->ActiveSelf());
    Press(setting->VibrationButton->GetRectTransform());
    EXPECT_TRUE(PrefController::Vibration());
}

TEST_F(UISettingTest, TheConsentButtonShowsOnlyWherePrivacyOptionsAreRequired) {
    GameObject* object = GameObject::Create("[Corvane Bridge]");
    object->SetActive(false);  // no consent step: the test sets the flag
    auto* bridge = object->AddComponent<CorvaneBridge>();
    object->SetActive(true);
    Frame();
    for (const bool required : {false, true, false}) {
        SCOPED_TRACE(required);
        bridge->PORS = required;
        UISetting* setting = OpenSetting();
        EXPECT_EQ(setting->GDPRSetting->GetGameObject()->ActiveSelf(), required);
        Key(Key::Escape);  // the back key closes the pop-up
        Seconds(0.5f);
        EXPECT_FALSE(setting->IsShow);
    }
    EXPECT_EQ(UISystem::UIController::StackUI.size(), 1u);
}

TEST_F(UISettingTest, TheLinksOpenTheThreeAddressesOfTheBuildSettings) {
    UISetting* setting = OpenSetting();
    Press(setting->FacebookButton->GetRectTransform());
    Press(setting->WebButton->GetRectTransform());
    Press(setting->StoreButton->GetRectTransform());
    EXPECT_EQ(Device::OpenedURLs(),
              (std::vector<std::string>{zorvat::settings::kLINK_SOCIAL, zorvat::settings::kLINK_WEB,
                                        zorvat::settings::kLINK_STORE}));
    // The back button closes the pop-up; the home screen below stays shown.
    Press(setting->BackButton->GetRectTransform());
    Seconds(0.5f);
    EXPECT_FALSE(setting->IsShow);
    EXPECT_TRUE(UISystem::UIController::StackUI.front()->IsShow);
}

TEST_F(UISettingTest, TheAccessibilityAndCalibrationButtonsOpenTheirScreensAndBackReturns) {
    using UISystem::UIController;
    UISetting* setting = OpenSetting();
    ASSERT_NE(setting, nullptr);
    const struct {
        GameUI screen;
        Ref<UISystem::ButtonEffect> button;
        bool byButton;  // else the back key
    } cases[] = {{GameUI::Accessibility, setting->AccessibilityButton, true},
                 {GameUI::Calibration, setting->CalibrationButton, true},
                 {GameUI::Accessibility, setting->AccessibilityButton, false},
                 {GameUI::Calibration, setting->CalibrationButton, false}};
    const auto backButtonOf = [](UISystem::UIBase* screen) -> UISystem::ButtonEffect* {
        if (auto* panel = dynamic_cast<UIAccessibility*>(screen)) return panel->BackButton.Get();
        if (auto* calibration = dynamic_cast<UICalibration*>(screen)) return calibration->BackButton.Get();
        return nullptr;
    };
    for (const auto& c : cases) {
        const std::string name(UISystem::GameUIName(c.screen));
        SCOPED_TRACE(name + (c.byButton ? " by its back button" : " by the back key"));
        ASSERT_NE(c.button.Get(), nullptr);
        Press(c.button->GetRectTransform());
        Seconds(0.5f);
        UISystem::UIBase* opened = UIController::LoadedUI.at(name).Get();
        ASSERT_NE(opened, nullptr);
        EXPECT_EQ(UIController::StackUI.back()->UIID, name);
        EXPECT_TRUE(opened->IsShow);
        EXPECT_FALSE(setting->IsShow) << "the pop-up gives its place to the screen";
        EXPECT_FALSE(setting->GetGameObject()->ActiveSelf()) << "and is out of sight";
        if (c.byButton) {
            UISystem::ButtonEffect* back = backButtonOf(opened);
            ASSERT_NE(back, nullptr);
            Press(back->GetRectTransform());
        } else {
            Seconds(0.3f);
            Key(Key::Escape);
        }
        Seconds(0.5f);
        EXPECT_FALSE(opened->IsShow);
        EXPECT_FALSE(opened->GetGameObject()->ActiveSelf());
        EXPECT_EQ(UIController::StackUI.back()->UIID, "Setting");
        EXPECT_TRUE(setting->IsShow) << "back comes back to the settings";
        EXPECT_TRUE(setting->GetGameObject()->ActiveSelf());
        ASSERT_EQ(UIController::StackUI.size(), 2u);
    }
    // The settings' own back still ends on the home screen.
    Press(setting->BackButton->GetRectTransform());
    Seconds(0.5f);
    EXPECT_EQ(UIController::StackUI.size(), 1u);
    EXPECT_TRUE(UIController::StackUI.front()->IsShow);
}

}  // namespace
