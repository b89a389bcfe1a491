// The offset calibration, the accessibility panel, the first-launch notice and the offer after a
// change of sound output, from their templates under a screen controller.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/content_registry.h"
#include "engine/anim/tween_engine.h"
#include "engine/audio/audio_device_virtual.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/input/input_system.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_system.h"
#include "game/core/event_system_helper.h"
#include "game/core/go_helper.h"
#include "game/prefs/accessibility_pref.h"
#include "game/prefs/offset_pref.h"
#include "game/screens/audio_route_watch.h"
#include "game/screens/metronome.h"
#include "game/screens/ui_accessibility.h"
#include "game/screens/ui_calibration.h"
#include "game/screens/ui_notice.h"
#include "game/ui/ui_controller.h"
#include "tests/prefs/prefs_fixture.h"

namespace {

using namespace engine;
using namespace ZorvatGameplay;
using UISystem::GameUI;
using UISystem::UIController;

// Length of one simulated frame in seconds. The engine gets it as its frame time, so a count of
// frames converts to time: Frames(60) is half a second and Frames(120) a whole one.
constexpr double kFrame = 1.0 / 120;

// Runs the screens under a real controller on a 1920 by 1080 screen with a simulated clock, so a
// test moves time on by running frames. The controller starts on the accessibility panel, and the
// tests open the other screens over it with ShowUI or by tapping.
class ComfortScreens : public FreshStoreTest {
protected:
    void SetUp() override {
        FreshStoreTest::SetUp();
        Screen::SetSize(1920, 1080);
        // The engine owns the subsystem. The pointer is kept to feed touches and the change of
        // sound output as the platform would.
        input = engine.AddSubsystem(std::make_unique<InputSystem>(true));
        engine.AddSubsystem(std::make_unique<TweenEngine>());
        engine.AddSubsystem(std::make_unique<UiSystem>());
        engine.AddSubsystem(std::make_unique<VirtualAudioDevice>(48000, 2));
        // Content goes in before the controller is activated, since the controller makes its
        // screens from registered templates.
        content::RegisterContent();
        RegisterSpriteLoader();
        // The helper is static and outlives a test, so it is cleared here before the screens exist
        // and again in TearDown.
        EventSystemHelper::Clear();
        canvas = UiFactory::CreateCanvas("Screens", 20);
        GameObject* object = GameObject::Create<RectTransform>("UI Controller", canvas->GetTransform());
        // The object stays inactive while the component is added and its fields are set, so
        // StartScreen and QuitInMenu already have their values when activation starts the
        // controller.
        object->SetActive(false);
        GOHelper::SetStretch(static_cast<RectTransform*>(object->GetTransform()));
        auto* controller = object->AddComponent<UIController>();
        controller->StartScreen = GameUI::Accessibility;  // a menu screen stands for the home screen
        controller->QuitInMenu = false;
        object->SetActive(true);
        watch = GameObject::Create("Audio Route Watch")->AddComponent<AudioRouteWatch>();
        Frames(120);  // past the first click delay
    }
    void TearDown() override {
        EventSystemHelper::Clear();
        FreshStoreTest::TearDown();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.RunFrame();
    }
    // Gives null when the screen is of another class, which is why some tests assert on the result
    // before using it.
    template <class T>
    static T* Screen(GameUI ui) {
        return dynamic_cast<T*>(UIController::GetUI(ui));
    }
    // The back of the stack is the screen on top. An empty stack gives an empty string, because
    // back() on it would be undefined.
    static std::string Top() {
        return UIController::StackUI.empty() ? "" : UIController::StackUI.back()->UIID;
    }
    // The layout is brought up to date first so that the centre is the current one. The point goes
    // from the element's own space to the canvas and is then multiplied by the scale factor,
    // because touches are fed in screen pixels. Down and up get a frame each, so the UI sees a
    // press followed by a release.
    void Tap(const Component* element) {
        const auto* rect = static_cast<const RectTransform*>(element->GetTransform());
        canvas->UpdateLayout();
        const Vector2 at = rect->CanvasPlacement().Apply(rect->GetRect().Center()) * canvas->ScaleFactor();
        input->FeedTouch(1, InputSystem::kTouchDown, at);
        Frames(1);
        input->FeedTouch(1, InputSystem::kTouchUp, at);
        Frames(1);
    }
    // Plays frames until the metronome reaches `seconds`.
    void PlayTo(const UICalibration* screen, double seconds) {
        // Stops at the first frame at or past the time, so it can overshoot by up to one frame,
        // about 8.3 ms. The limit of 10000 frames, some 83 seconds, ends the loop if the metronome
        // stands still.
        for (int i = 0; i < 10000 && screen->Metronome->Position() < seconds; ++i) Frames(1);
    }

    Engine engine{EngineOptions{.simulatedClock = true, .frameTime = kFrame}};
    InputSystem* input = nullptr;
    Canvas* canvas = nullptr;
    AudioRouteWatch* watch = nullptr;
    LogCapture log;
};

TEST_F(ComfortScreens, TheTapTestStoresTheTapsLatenessAndResetIsOnePressAway) {
    UIController::ShowUI(GameUI::Calibration, false, 99);
    Frames(60);  // the show animation
    auto* screen = Screen<UICalibration>(GameUI::Calibration);
    ASSERT_NE(screen, nullptr);
    Tap(screen->TapTestButton.Get());
    ASSERT_EQ(screen->CurrentMode(), UICalibration::Mode::Tapping);
    // Beat 1 belongs to the lead-in. The tap is as late as the later ones, so the mode checks in
    // the loop, not the measured offset, would show it being counted.
    PlayTo(screen, Metronome::BeatTime(1) + 0.06);
    screen->OnTap();  // a tap in the lead-in is not counted
    // The mode is checked before each of the sixteen taps. Had the lead-in tap counted, the test
    // would be done after fifteen of them and the last round would find it idle.
    for (int beat = UICalibration::kLeadInBeats; beat < UICalibration::kLeadInBeats + 16; ++beat) {
        PlayTo(screen, Metronome::BeatTime(beat) + 0.06);
        EXPECT_EQ(screen->CurrentMode(), UICalibration::Mode::Tapping) << "beat " << beat;
        screen->OnTap();
    }
    EXPECT_EQ(screen->CurrentMode(), UICalibration::Mode::Idle) << "done at the sixteenth counted tap";
    EXPECT_TRUE(OffsetPref::AudioCalibrated());
    // Each tap lands in the first frame at least 60 ms after its click.
    EXPECT_GE(OffsetPref::AudioOffsetMs(), 60);
    // A frame is 8.33 ms, so a tap lands 60 to 68.33 ms after its click, and 69 leaves room for
    // rounding up.
    EXPECT_LE(OffsetPref::AudioOffsetMs(), 69);
    EXPECT_EQ(screen->AudioOffsetText->GetText(),
              "Audio offset +" + std::to_string(OffsetPref::AudioOffsetMs()) + " ms");

    // Both offsets are non-zero before the press, so one press has to clear the two of them and
    // refresh the text.
    OffsetPref::VisualOffsetMs(40);
    Tap(screen->ResetButton.Get());
    EXPECT_EQ(OffsetPref::AudioOffsetMs(), 0);
    EXPECT_EQ(OffsetPref::VisualOffsetMs(), 0);
    EXPECT_EQ(screen->VisualOffsetText->GetText(), "Visual offset 0 ms");
}

TEST_F(ComfortScreens, ATapTestThatRunsOutOfClicksStoresNothing) {
    UIController::ShowUI(GameUI::Calibration, false, 99);
    auto* screen = Screen<UICalibration>(GameUI::Calibration);
    screen->OnTapTest();
    for (int beat = UICalibration::kLeadInBeats; beat < UICalibration::kLeadInBeats + 3; ++beat) {
        PlayTo(screen, Metronome::BeatTime(beat));
        screen->OnTap();
    }
    // Three taps are too few to finish. This runs as many frames as the whole click track and one
    // more beat take from its start, so the end is passed whatever was already played.
    Frames(static_cast<int>(Metronome::BeatTime(Metronome::kBeats + 1) / kFrame));
    EXPECT_EQ(screen->CurrentMode(), UICalibration::Mode::Idle);
    EXPECT_FALSE(OffsetPref::AudioCalibrated());
}

TEST_F(ComfortScreens, TheVisualTestFlashesOnTheBeatInSilenceShiftedByTheVisualOffset) {
    UIController::ShowUI(GameUI::Calibration, false, 99);
    Frames(60);
    auto* screen = Screen<UICalibration>(GameUI::Calibration);
    Tap(screen->VisualTestButton.Get());
    ASSERT_EQ(screen->CurrentMode(), UICalibration::Mode::Visual);
    const GameObject* flash = screen->Flash->GetGameObject();
    PlayTo(screen, Metronome::BeatTime(1) + 0.02);
    EXPECT_TRUE(flash->ActiveSelf());
    EXPECT_GT(screen->Metronome->Volume(), 0) << "the lead-in is heard";
    // Beat 6 lies after the lead-in: the volume is 0 there while the flash goes on.
    PlayTo(screen, Metronome::BeatTime(6) + 0.02);
    EXPECT_TRUE(flash->ActiveSelf());
    EXPECT_EQ(screen->Metronome->Volume(), 0) << "then the sound is off";
    PlayTo(screen, Metronome::BeatTime(6) + 0.2);
    EXPECT_FALSE(flash->ActiveSelf());

    // Each tap runs two frames, so the twenty presses take a third of a second while the metronome
    // plays on. The next check therefore waits for a later beat.
    for (int i = 0; i < 20; ++i) Tap(screen->LaterButton.Get());
    EXPECT_EQ(OffsetPref::VisualOffsetMs(), 100);
    // A screen that shows 100 ms late is drawn 100 ms ahead: the flash comes before the beat.
    PlayTo(screen, Metronome::BeatTime(9) - 0.05);
    EXPECT_TRUE(flash->ActiveSelf());
    // The shifted flash begins 100 ms before the beat. The check above falls 50 ms into it, and
    // this one 160 ms into it, when it has gone out.
    PlayTo(screen, Metronome::BeatTime(9) + 0.06);
    EXPECT_FALSE(flash->ActiveSelf());
}

TEST_F(ComfortScreens, ThePanelStoresEachChangeAtOnce) {
    // The panel is the start screen, so it is already loaded and needs no ShowUI.
    auto* panel = Screen<UIAccessibility>(GameUI::Accessibility);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->ShakeValue->GetText(), "100 %");
    // The values go in through the controls, and the preferences are read back with no frame,
    // closing or saving in between.
    panel->ShakeSlider->SetValue(0.5f);
    panel->FlashSlider->SetValue(0.25f);
    panel->ColorBlindToggle->SetIsOn(true);
    panel->ReducedMotionToggle->SetIsOn(true);
    EXPECT_FLOAT_EQ(AccessibilityPref::ShakeIntensity(), 0.5f);
    EXPECT_FLOAT_EQ(AccessibilityPref::FlashIntensity(), 0.25f);
    EXPECT_TRUE(AccessibilityPref::ColorBlindPalette());
    EXPECT_TRUE(AccessibilityPref::ReducedMotion());
    EXPECT_EQ(panel->ShakeValue->GetText(), "50 %");
    Tap(panel->CalibrationButton.Get());
    EXPECT_EQ(Top(), "Calibration");
}

TEST_F(ComfortScreens, TheNoticeShowsOnceAndItsShortcutOpensThePanel) {
    // The start screen is the accessibility panel itself. It is hidden first, so that finding it
    // on top later is the work of the notice's shortcut.
    UIController::HideUI(false);
    UINotice::ShowAtFirstLaunch();
    Frames(60);
    ASSERT_EQ(Top(), "Notice");
    Tap(Screen<UINotice>(GameUI::Notice)->AccessibilityButton.Get());
    Frames(60);
    EXPECT_TRUE(AccessibilityPref::NoticeShown());
    EXPECT_EQ(Top(), "Accessibility");
    UINotice::ShowAtFirstLaunch();
    EXPECT_EQ(Top(), "Accessibility") << "shown once";
}

TEST_F(ComfortScreens, AChangeOfSoundOutputOffersCalibrationOnceBackInTheMenus) {
    UIController::ShowUI(GameUI::Loading, false, 99);  // a run is being entered
    input->FeedAudioRouteChanged();
    Frames(2);
    // The change is remembered while the loading screen is up. Once that is hidden, the watch
    // opens the calibration and drops the pending mark.
    EXPECT_TRUE(watch->Pending());
    EXPECT_NE(Top(), "Calibration");
    UIController::HideUI(true);
    Frames(2);
    EXPECT_FALSE(watch->Pending());
    ASSERT_EQ(Top(), "Calibration");
    // The status text shows that the screen was opened because of the change and not in the
    // ordinary way.
    EXPECT_NE(Screen<UICalibration>(GameUI::Calibration)->StatusText->GetText().find("sound output changed"),
              std::string::npos);
}

}  // namespace
