// The run's screens from their templates, under a screen controller with the HUD at the bottom as
// in a run: the bar, the ticks and the revive count from the run's events; the pause pop-up's
// settings and its resume count-down; the revive offer's timers, throttle and advert; the end
// screen's score, best score and Next.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "content/content_registry.h"
#include "engine/anim/tween_engine.h"
#include "engine/audio/audio_device_virtual.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/input/input_system.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/services/advertising_local.h"
#include "engine/services/analytics_local.h"
#include "engine/services/consent_local.h"
#include "engine/services/service_overlay.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_system.h"
#include "game/ads/corvane_bridge.h"
#include "game/charts/song_data.h"
#include "game/charts/song_description.h"
#include "game/core/event_system_helper.h"
#include "game/core/go_helper.h"
#include "game/player/autoplay_bot.h"
#include "game/player/autoplay_driver.h"
#include "game/player/player.h"
#include "game/player/ui_input_canvas.h"
#include "game/prefs/player_pref.h"
#include "game/prefs/pref_controller.h"
#include "game/run/note_controller_gameplay.h"
#include "game/run/replay_shelf.h"
#include "game/run/score_controller.h"
#include "game/screens/ui_end_game.h"
#include "game/screens/ui_gameplay.h"
#include "game/screens/ui_pause.h"
#include "game/screens/ui_revive.h"
#include "game/ui/ui_controller.h"

namespace {

using namespace engine;
using namespace ZorvatGameplay;
using Events = EventSystemHelper;
using UISystem::GameUI;
using UISystem::UIController;
namespace fs = std::filesystem;

constexpr double kFrame = 1.0 / 120;

// Every event of the bus that a screen emits or the run answers, in order.
std::vector<std::string> heard;
void Hear(std::string_view name) {
    heard.emplace_back(name);
}
void HeardPause(const EventPayload&) {
    Hear(Events::PauseGameplay);
}
void HeardContinue(const EventPayload&) {
    Hear(Events::ContinueGameplay);
}
void HeardCount(const EventPayload&) {
    Hear(Events::StartCountPause);
}
void HeardRevive(const EventPayload&) {
    Hear(Events::SuccessReviveADS);
}
void HeardSurvival(const EventPayload&) {
    Hear(Events::TimeSurvivorCheckUI);
}

class RunScreens : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(1920, 1080);
        Random::Seed(1);
        input = engine.AddSubsystem(std::make_unique<InputSystem>(true));
        engine.AddSubsystem(std::make_unique<TweenEngine>());
        engine.AddSubsystem(std::make_unique<UiSystem>());
        engine.AddSubsystem(std::make_unique<VirtualAudioDevice>(48000, 2));
        content::RegisterContent();
        RegisterSpriteLoader();
        SongDescription::Instance()->Initialize();
        Events::Clear();
        heard.clear();
        Events::StartListening(Events::PauseGameplay, &HeardPause);
        Events::StartListening(Events::ContinueGameplay, &HeardContinue);
        Events::StartListening(Events::StartCountPause, &HeardCount);
        Events::StartListening(Events::SuccessReviveADS, &HeardRevive);
        Events::StartListening(Events::TimeSurvivorCheckUI, &HeardSurvival);
        PrefController::CurrentSongID("Clock");

        canvas = UiFactory::CreateCanvas("Run Screens", 20);
        GameObject* object = GameObject::Create<RectTransform>("UI Controller", canvas->GetTransform());
        object->SetActive(false);
        GOHelper::SetStretch(static_cast<RectTransform*>(object->GetTransform()));
        auto* controller = object->AddComponent<UIController>();
        controller->StartScreen = GameUI::Gameplay;
        controller->QuitInMenu = false;
        object->SetActive(true);
        Seconds(1);  // past the first click delay of real time
    }
    void TearDown() override {
        AdvertisingSdk::Install(nullptr);
        ConsentService::Install(nullptr);
        AnalyticsService::Install(nullptr);
        NoteControllerGameplay::ClearRunSong();
        Events::Clear();
        if (!adsFolder.empty()) fs::remove_all(adsFolder);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.RunFrame();
    }
    void Seconds(double s) { Frames(static_cast<int>(std::lround(s / kFrame))); }
    template <class T>
    static T* Screen(GameUI ui) {
        return dynamic_cast<T*>(UIController::LoadedUI.at(std::string(UISystem::GameUIName(ui))).Get());
    }
    static std::string Stack() {
        std::string s;
        for (const auto& screen : UIController::StackUI) s += (s.empty() ? "" : " ") + screen->UIID;
        return s;
    }
    // Presses and releases a finger on the middle of an element, as a player's tap.
    void Tap(const Component* element) {
        const auto* rect = static_cast<const RectTransform*>(element->GetTransform());
        canvas->UpdateLayout();
        TapAt(rect->CanvasPlacement().Apply(rect->GetRect().Center()) * canvas->ScaleFactor());
    }
    void TapAt(Vector2 at) {
        input->FeedTouch(1, InputSystem::kTouchDown, at);
        Frames(1);
        input->FeedTouch(1, InputSystem::kTouchUp, at);
        Frames(1);
    }
    static int Count(const std::string& name) {
        return static_cast<int>(std::count(heard.begin(), heard.end(), name));
    }
    static bool Shown(const GameObject* o) { return o->ActiveInHierarchy(); }
    static bool Shown(const Component* c) { return Shown(c->GetGameObject()); }

    // The local advert stand-in, its first advert loaded.
    LocalAdvertising* InstallAdverts() {
        adsFolder = fs::temp_directory_path() / ("zorvat-run-screens-" + std::to_string(getpid()));
        fs::remove_all(adsFolder);
        auto ads = std::make_unique<LocalAdvertising>(LocalAdsOptions{.loadDelay = 0.5, .watchSeconds = 5});
        LocalAdvertising* sdk = ads.get();
        AdvertisingSdk::Install(std::move(ads));
        ConsentService::Install(std::make_unique<LocalConsent>(ConsentRegion::Other, adsFolder.string()));
        AnalyticsService::Install(std::make_unique<LocalAnalytics>(adsFolder.string()));
        CorvaneBridge::CreateBridges();
        Seconds(1);
        return sdk;
    }

    Engine engine{EngineOptions{.simulatedClock = true, .frameTime = kFrame}};
    InputSystem* input = nullptr;
    Canvas* canvas = nullptr;
    fs::path adsFolder;
    LogCapture log;
};

TEST_F(RunScreens, TheHudFollowsTheRunsEvents) {
    auto* hud = Screen<UIGameplay>(GameUI::Gameplay);
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(Stack(), "Gameplay");
    EXPECT_EQ(hud->SongName->GetText(), "Clock");
    // The title shows until the first move, and not again for a run that moved before its HUD
    // opened.
    EXPECT_TRUE(Shown(hud->GroupName.Get()));
    Events::EmitEvent(Events::PlayerFirstMove);
    Seconds(0.7);
    EXPECT_FALSE(Shown(hud->GroupName.Get()));
    hud->Hide();
    Events::EmitEvent(Events::PlayerFirstMove);
    hud->Show();
    Seconds(0.7);
    EXPECT_FALSE(Shown(hud->GroupName.Get()));
    hud->Hide();
    hud->Show();
    Seconds(0.7);
    EXPECT_TRUE(Shown(hud->GroupName.Get()));

    // The bar stays within 0..1 whatever the run reports.
    const struct {
        float fraction, bar;
    } bars[] = {{0.4f, 0.4f}, {-0.5f, 0}, {1.7f, 1}, {1, 1}, {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const auto& b : bars) {
        Events::EmitEvent(Events::TimeAudioChange, {b.fraction});
        EXPECT_FLOAT_EQ(hud->Timeline->Value(), b.bar) << b.fraction;
    }

    // "x" until the avatar reports its free revives.
    EXPECT_EQ(hud->ReviveCount->GetText(), "x");
    Events::EmitEvent(Events::PlayerCountRevive, {2});
    EXPECT_EQ(hud->ReviveCount->GetText(), "x 2");
    Events::EmitEvent(Events::PlayerCountRevive, {0});
    EXPECT_EQ(hud->ReviveCount->GetText(), "x 0");

    // A tick per checkpoint along the 622 units of the bar, for one showing only.
    Events::EmitEvent(Events::SetSaveIconUI, {0.5f});
    Events::EmitEvent(Events::SetSaveIconUI, {0.25f});
    ASSERT_EQ(hud->ValidTicks().size(), 2u);
    EXPECT_FLOAT_EQ(hud->ValidTicks()[0]->AnchoredPosition().x, 311);
    EXPECT_FLOAT_EQ(hud->ValidTicks()[1]->AnchoredPosition().x, 155.5f);
    EXPECT_TRUE(Shown(hud->ValidTicks()[0].Get()));
    const RectTransform* first = hud->ValidTicks()[0].Get();
    const RectTransform* second = hud->ValidTicks()[1].Get();
    hud->Hide();
    EXPECT_TRUE(hud->ValidTicks().empty());
    EXPECT_FALSE(first->GetGameObject()->ActiveSelf());
    hud->Show();
    Events::EmitEvent(Events::SetSaveIconUI, {0.75f});
    ASSERT_EQ(hud->ValidTicks().size(), 1u);
    EXPECT_TRUE(hud->ValidTicks()[0].Get() == first ||
                hud->ValidTicks()[0].Get() == second);  // from the pool
}

TEST_F(RunScreens, ContinueResumesAfterOneCountDownOfThreeAndAHalfSeconds) {
    auto* hud = Screen<UIGameplay>(GameUI::Gameplay);
    auto* pause = Screen<UIPause>(GameUI::Pause);
    Tap(hud->BackButton.Get());
    EXPECT_EQ(Stack(), "Gameplay Pause");
    EXPECT_EQ(heard, (std::vector<std::string>{"PauseGameplay"}));
    EXPECT_FALSE(input->ActionsEnabled());
    Seconds(0.5);

    Tap(pause->ContinueButton.Get());
    EXPECT_EQ(Stack(), "Gameplay");
    EXPECT_EQ(Count("StartCountPause"), 1);
    ASSERT_TRUE(Shown(hud->TimePause.Get()));
    EXPECT_EQ(hud->TimePause->GetText(), "3");
    Seconds(1.5);
    EXPECT_EQ(hud->TimePause->GetText(), "2");
    Seconds(1.8);
    EXPECT_EQ(hud->TimePause->GetText(), "1");
    EXPECT_EQ(Count("ContinueGameplay"), 0);
    EXPECT_FALSE(input->ActionsEnabled());
    Seconds(0.3);  // 3.5 s since the press, give or take the frame of the tap
    EXPECT_EQ(Count("ContinueGameplay"), 1);
    EXPECT_FALSE(Shown(hud->TimePause.Get()));
    EXPECT_TRUE(input->ActionsEnabled());
    Seconds(4);
    EXPECT_EQ(Count("ContinueGameplay"), 1);

    // A pause during the count-down ends it; only the next Continue resumes, 3.5 s after it.
    heard.clear();
    Tap(hud->BackButton.Get());
    Tap(pause->ContinueButton.Get());
    Seconds(2);
    Tap(hud->BackButton.Get());
    EXPECT_FALSE(Shown(hud->TimePause.Get()));
    Seconds(3);
    EXPECT_EQ(Count("ContinueGameplay"), 0);
    // The same for a pause that does not come from the button (the window losing focus).
    Tap(pause->ContinueButton.Get());
    Seconds(2);
    Events::EmitEvent(Events::PauseGameplay);
    UIController::ShowUI(GameUI::Pause, false, 99);
    EXPECT_FALSE(Shown(hud->TimePause.Get()));
    Seconds(3);
    EXPECT_EQ(Count("ContinueGameplay"), 0);
    // The back key continues as well.
    input->FeedKey(Key::Escape, true);
    Frames(1);
    input->FeedKey(Key::Escape, false);
    EXPECT_EQ(Stack(), "Gameplay");
    Seconds(3.45);
    EXPECT_EQ(Count("ContinueGameplay"), 0);
    Seconds(0.1);
    EXPECT_EQ(heard, (std::vector<std::string>{"PauseGameplay", "StartCountPause", "PauseGameplay",
                                               "StartCountPause", "PauseGameplay", "StartCountPause",
                                               "ContinueGameplay"}));
}

TEST_F(RunScreens, ThePausePopUpsSettingsAreThePreferences) {
    PrefController::Volume(0.25f);
    PrefController::Vibration(true);
    PrefController::Effect(false);
    PrefController::LeftControl(false);
    PrefController::JoystickControl(true);
    auto* hud = Screen<UIGameplay>(GameUI::Gameplay);
    auto* pause = Screen<UIPause>(GameUI::Pause);
    Tap(hud->BackButton.Get());
    Seconds(0.5);
    EXPECT_FLOAT_EQ(pause->VolumeSlider->Value(), 0.25f);
    EXPECT_FALSE(pause->ControlLeft->IsOn());
    EXPECT_TRUE(Shown(pause->JoyShow.Get()));
    EXPECT_FALSE(Shown(pause->JoyHide.Get()));
    const auto fill = [](const UISystem::ButtonEffect* b) {
        return b->GetGameObject()->GetComponent<Image>()->GetColor();
    };
    const Color on = fill(pause->VibrationButton.Get()), off = fill(pause->EffectButton.Get());
    EXPECT_NE(on.g, off.g);

    pause->VolumeSlider->SetValue(0.8f);
    EXPECT_FLOAT_EQ(PrefController::Volume(), 0.8f);
    Tap(pause->VibrationButton.Get());
    Seconds(0.5);
    Tap(pause->EffectButton.Get());
    Seconds(0.5);
    Tap(pause->ControlLeft.Get());
    Seconds(0.5);
    Tap(pause->JoystickSetting.Get());
    EXPECT_FALSE(PrefController::Vibration());
    EXPECT_TRUE(PrefController::Effect());
    EXPECT_TRUE(PrefController::LeftControl());
    EXPECT_FALSE(PrefController::JoystickControl());
    EXPECT_FALSE(Shown(pause->JoyShow.Get()));
    EXPECT_TRUE(Shown(pause->JoyHide.Get()));
    EXPECT_EQ(fill(pause->VibrationButton.Get()), off);  // the looks swap once their 0.2 s have played
    EXPECT_EQ(fill(pause->EffectButton.Get()), on);

    // A second press within the click delay is ignored.
    Seconds(0.5);
    Tap(pause->VibrationButton.Get());
    Tap(pause->VibrationButton.Get());
    EXPECT_TRUE(PrefController::Vibration());
    Tap(pause->GDPRSetting.Get());
    Seconds(0.5);
    Tap(pause->GDPRSetting.Get());
    EXPECT_EQ(log.Count(LogLevel::Info, "GDPR setting"), 1);
    PrefController::Vibration(true);
    PrefController::JoystickControl(true);
}

TEST_F(RunScreens, TheReviveOfferShowsNoAfterThreeSecondsAndEndsTheRunAfterFiveAndAHalf) {
    auto* revive = Screen<UIRevive>(GameUI::Revive);
    Events::EmitEvent(Events::PlayerCanReviveADS);
    EXPECT_EQ(Stack(), "Gameplay Revive");
    EXPECT_EQ(heard, (std::vector<std::string>{"PauseGameplay"}));
    EXPECT_FALSE(input->ActionsEnabled());
    Seconds(2.95);
    EXPECT_FALSE(Shown(revive->NoButton.Get()));
    const float ring = revive->IconTime->FillAmount();
    EXPECT_GT(ring, 0.5f);
    EXPECT_LT(ring, 1);
    Seconds(0.1);
    EXPECT_TRUE(Shown(revive->NoButton.Get()));
    Seconds(2.4);
    EXPECT_EQ(Stack(), "Gameplay Revive");
    Seconds(0.1);
    EXPECT_EQ(Stack(), "Gameplay EndGame");
    EXPECT_EQ(heard, (std::vector<std::string>{"PauseGameplay", "TimeSurvivorCheckUI"}));
    EXPECT_FALSE(input->ActionsEnabled());  // the run is over

    // Shown again, the offer starts over.
    UIController::HideUI(false);
    Events::EmitEvent(Events::PlayerCanReviveADS);
    EXPECT_FALSE(Shown(revive->NoButton.Get()));
    EXPECT_FLOAT_EQ(revive->IconTime->FillAmount(), 0);
    Seconds(5.6);
    EXPECT_EQ(Count("TimeSurvivorCheckUI"), 2);
}

TEST_F(RunScreens, APressJustBeforeTheTimerKeepsTheOfferOpenUntilTheNextPress) {
    auto* revive = Screen<UIRevive>(GameUI::Revive);
    Events::EmitEvent(Events::PlayerCanReviveADS);
    Seconds(5.4);
    // No advert is ready (no advertising at all): Yes does nothing but take the click.
    Tap(revive->YesButton.Get());
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Ad not ready"));
    Seconds(2);
    EXPECT_EQ(Stack(), "Gameplay Revive");
    EXPECT_EQ(Count("TimeSurvivorCheckUI"), 0);
    Tap(revive->NoButton.Get());
    EXPECT_EQ(Stack(), "Gameplay EndGame");
    EXPECT_EQ(Count("TimeSurvivorCheckUI"), 1);
}

TEST_F(RunScreens, AnAdvertWatchedToTheEndRevivesAndOneClosedEarlyLetsTheOfferRunOn) {
    LocalAdvertising* sdk = InstallAdverts();
    auto* revive = Screen<UIRevive>(GameUI::Revive);
    Events::EmitEvent(Events::PlayerCanReviveADS);
    Seconds(1);
    Tap(revive->YesButton.Get());
    ASSERT_NE(sdk->Overlay(), nullptr);
    EXPECT_TRUE(revive->WatchingAdvert());
    const float ring = revive->IconTime->FillAmount();
    // The offer's clock stands while the advert covers it: the closed advert finds it as it was.
    Seconds(3);
    EXPECT_FLOAT_EQ(revive->IconTime->FillAmount(), ring);
    EXPECT_FALSE(Shown(revive->NoButton.Get()));
    TapAt(sdk->Overlay()->ButtonScreenCenter(LocalAdvertising::kCloseButton));
    EXPECT_EQ(sdk->Overlay(), nullptr);
    EXPECT_FALSE(revive->WatchingAdvert());
    EXPECT_EQ(Stack(), "Gameplay Revive");
    EXPECT_EQ(Count("SuccessReviveADS"), 0);
    Seconds(2);
    EXPECT_TRUE(Shown(revive->NoButton.Get()));  // 3 s of the offer have passed
    EXPECT_EQ(Stack(), "Gameplay Revive");

    // The next advert, watched to the end: the run revives and the controls come back.
    Tap(revive->YesButton.Get());
    ASSERT_NE(sdk->Overlay(), nullptr);
    Seconds(5.2);
    EXPECT_EQ(Stack(), "Gameplay Revive");
    TapAt(sdk->Overlay()->ButtonScreenCenter(LocalAdvertising::kCloseButton));
    Frames(2);
    EXPECT_EQ(Stack(), "Gameplay");
    EXPECT_EQ(heard, (std::vector<std::string>{"PauseGameplay", "SuccessReviveADS"}));
    EXPECT_TRUE(input->ActionsEnabled());
    Seconds(6);
    EXPECT_EQ(Count("TimeSurvivorCheckUI"), 0);
}

TEST_F(RunScreens, TheEndScreenCountsTheScoreAndKeepsOnlyAHigherBest) {
    auto* end = Screen<UIEndGame>(GameUI::EndGame);
    GameObject* keeperObject = GameObject::Create("Score");
    auto* keeper = keeperObject->AddComponent<ScoreController>();
    keeper->TimeSurvivor = 30;
    keeper->CountCheckPoint = 2;
    keeper->CountHit = 1;
    keeper->SurvivorPercent = 0.5f;
    PlayerPref<int>* best = SongDescription::GetSongData("Clock")->BestScore();
    ASSERT_NE(best, nullptr);

    // The best score the run will reach: the same draw of the random 0..9 as the screen's.
    Random::Seed(7);
    const int total = keeper->GetTotalScore();
    const struct {
        int before, after;
    } cases[] = {{total + 100, total + 100}, {total, total}, {total - 1, total}, {-5000, total}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        best->Set(c.before);
        Random::Seed(7);
        UIController::ShowUI(GameUI::EndGame, false, 99);
        EXPECT_EQ(end->ScoreText->GetText(), "0");
        EXPECT_FALSE(end->Score());
        Seconds(0.5);  // the show sequence
        ASSERT_EQ(end->Score(), total);
        EXPECT_EQ(best->Get(), c.after);
        EXPECT_TRUE(end->Counting());
        Seconds(1);
        const int halfway = std::stoi(end->ScoreText->GetText());
        EXPECT_GT(std::abs(halfway), 0);
        EXPECT_LT(std::abs(halfway), std::abs(total));
        Seconds(1.2);
        EXPECT_FALSE(end->Counting());
        EXPECT_EQ(end->ScoreText->GetText(), std::to_string(total));
        EXPECT_FLOAT_EQ(end->ScoreLine->FillAmount(), 0.5f);
        UIController::HideUI(false);
    }
    best->Set(0);
    Destroy(keeperObject);
}

TEST_F(RunScreens, APracticeRunStoresNoBestAndShowsItsHitsBySection) {
    auto* end = Screen<UIEndGame>(GameUI::EndGame);
    GameObject* keeperObject = GameObject::Create("Score");
    auto* keeper = keeperObject->AddComponent<ScoreController>();
    keeper->TimeSurvivor = 30;
    // Without a run's clock the hits fall before the first of the song's checkpoints.
    Events::EmitEvent(Events::CountHitCheck);
    Events::EmitEvent(Events::CountHitCheck);
    ASSERT_GE(keeper->SectionHits().size(), 2u);
    std::string sections = "Hits by section: 2";
    for (std::size_t i = 1; i < keeper->SectionHits().size(); ++i) sections += " \u00b7 0";
    PlayerPref<int>* best = SongDescription::GetSongData("Clock")->BestScore();
    ASSERT_NE(best, nullptr);
    best->Set(-5000);

    Player::Practice = true;
    UIController::ShowUI(GameUI::EndGame, false, 99);
    Seconds(0.5);
    ASSERT_TRUE(end->Score());
    EXPECT_EQ(best->Get(), -5000);
    ASSERT_TRUE(end->PracticeText && end->SectionHitsText);
    EXPECT_TRUE(Shown(end->PracticeText.Get()));
    EXPECT_EQ(end->PracticeText->GetText(), "Practice run: no best score stored");
    EXPECT_TRUE(Shown(end->SectionHitsText.Get()));
    EXPECT_EQ(end->SectionHitsText->GetText(), sections);
    UIController::HideUI(false);

    // The same run played for real keeps its best and shows no practice lines.
    Player::Practice = false;
    UIController::ShowUI(GameUI::EndGame, false, 99);
    Seconds(0.5);
    ASSERT_TRUE(end->Score());
    EXPECT_EQ(best->Get(), *end->Score());
    EXPECT_FALSE(Shown(end->PracticeText.Get()));
    EXPECT_FALSE(Shown(end->SectionHitsText.Get()));
    UIController::HideUI(false);
    best->Set(0);
    Destroy(keeperObject);
}

// Watch: the run's scene lets the bot play (the song starts with no input fed), and its end
// screen stores no best; Home hands the controls back to the player.
TEST_F(RunScreens, AWatchedRunIsPlayedByTheBotAndStoresNoBest) {
    auto* end = Screen<UIEndGame>(GameUI::EndGame);
    PlayerPref<int>* best = SongDescription::GetSongData("Clock")->BestScore();
    ASSERT_NE(best, nullptr);
    best->Set(-5000);
    AutoplayBot::Watching = true;
    NoteControllerGameplay::SetRunSong(SongDescription::GetSongData("Clock"), SeasonID::Autumn);
    SceneManager::LoadScene("Gameplay Scene", LoadSceneMode::Additive);
    Seconds(3);
    const auto* driver = SceneManager::FindObjectOfType<AutoplayDriver>();
    ASSERT_NE(driver, nullptr);
    EXPECT_NE(driver->Bot(), nullptr);
    const auto* run = SceneManager::FindObjectOfType<NoteControllerGameplay>();
    ASSERT_NE(run, nullptr);
    EXPECT_GT(run->SongTime(), 1.0f) << "the bot's first move started the song";

    UIController::ShowUI(GameUI::EndGame, false, 99);
    Seconds(0.5);
    ASSERT_TRUE(end->Score());
    EXPECT_EQ(best->Get(), -5000);
    EXPECT_EQ(end->PracticeText->GetText(), "Watched run: no best score stored");
    EXPECT_TRUE(Shown(end->PracticeText.Get()));
    Seconds(1);
    Tap(end->HomeButton.Get());
    EXPECT_FALSE(AutoplayBot::Watching);
    best->Set(0);
}

// "Save replay" is shown while the shelf holds the run's replay; a failed save says why on the
// screen and in the log.
TEST_F(RunScreens, SaveReplayShowsWhileTheShelfHoldsOneAndSaysWhyASaveFailed) {
    auto* end = Screen<UIEndGame>(GameUI::EndGame);
    ASSERT_TRUE(end->SaveReplayButton && end->ReplayText);
    ReplayShelf::Clear();
    UIController::ShowUI(GameUI::EndGame, false, 99);
    Seconds(1);
    EXPECT_FALSE(Shown(end->SaveReplayButton.Get())) << "nothing to save";
    ReplayShelf::Install([](const std::string&, std::string& why) {
        why = "disk full";
        return false;
    });
    Frames(1);
    ASSERT_TRUE(Shown(end->SaveReplayButton.Get()));
    Tap(end->SaveReplayButton.Get());
    EXPECT_EQ(end->ReplayText->GetText(), "Replay not saved: disk full");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "EndGame: replay not saved: disk full"));
    ReplayShelf::Clear();
    Frames(1);
    EXPECT_FALSE(Shown(end->SaveReplayButton.Get())) << "the run is gone";
    UIController::HideUI(false);
}

TEST_F(RunScreens, ReplayPlaysTheSameSongAgainAndNextTheChosenOne) {
    auto* end = Screen<UIEndGame>(GameUI::EndGame);
    // A run of a chart of Clock from the command line, loaded beside the screens.
    NoteControllerGameplay::SetRunSong(SongDescription::GetSongData("Clock"), SeasonID::Autumn);
    SceneManager::LoadScene("Gameplay Scene", LoadSceneMode::Additive);
    const auto runSong = [] {
        const auto* run = SceneManager::FindObjectOfType<NoteControllerGameplay>();
        return run && run->SongData() ? run->SongData()->SongID().value_or("") : std::string("none");
    };
    ASSERT_EQ(runSong(), "Clock");

    // Replay: the end screen and the HUD close, the run is unloaded and loaded again, the HUD
    // opens over the new run of the same song, whose controls are on again (a declined revive
    // left them off).
    UIInputCanvas::SetRunInput(false);
    UIController::ShowUI(GameUI::EndGame, false, 99);
    Seconds(1);
    Tap(end->ReplayButton.Get());
    EXPECT_EQ(Stack(), "Gameplay Replay");
    Seconds(4);
    EXPECT_EQ(Stack(), "Gameplay Replay Loading Gameplay");
    EXPECT_EQ(runSong(), "Clock");
    EXPECT_TRUE(input->ActionsEnabled());

    // Next: another song, with the season of its mode, replaces the command line's chart before
    // the replay loads the next run.
    UIController::ShowUI(GameUI::EndGame, false, 99);
    Seconds(1);
    Tap(end->NextButton.Get());
    const std::string next = PrefController::CurrentSongID();
    EXPECT_NE(next, "Clock");
    const auto chosen = SongDescription::GetSongData(next);
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(PrefController::CurrentSeasonID(), SongDescription::GetSeasonID(chosen->SongMode()));
    Seconds(4);
    EXPECT_EQ(runSong(), next);
    PrefController::CurrentSongID("Clock");
}

TEST_F(RunScreens, HomeLeavesTheRunAndTheCommandLinesSongBehind) {
    auto* end = Screen<UIEndGame>(GameUI::EndGame);
    auto* pause = Screen<UIPause>(GameUI::Pause);
    auto* hud = Screen<UIGameplay>(GameUI::Gameplay);
    const struct {
        const char* from;
        std::function<void()> press;
    } cases[] = {
        {"end screen",
         [&] {
             UIController::ShowUI(GameUI::EndGame, false, 99);
             Seconds(1);
             Tap(end->HomeButton.Get());
         }},
        {"pause",
         [&] {
             Tap(hud->BackButton.Get());
             Seconds(1);
             Tap(pause->HomeButton.Get());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        NoteControllerGameplay::SetRunSong("Lantern");
        c.press();
        EXPECT_EQ(Stack(), "Gameplay Unloading");
        EXPECT_EQ(NoteControllerGameplay::RunSong()->SongID(), "Clock");  // the catalogue's current song
        UIController::HideAllUI();
        Seconds(1);
    }
}

}  // namespace
