// The transition screens in the order of their steps: the quarter second before a load or an
// unload, the next screen only after both the scene and the show sequence are done, the unload
// event at the moment Replay or Unloading shows, and the stacks the menus end on. Then focus loss,
// the templates the game ships, and the boot from the splash to the main scene.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/content_registry.h"
#include "content/screens/transition_template.h"
#include "engine/anim/tween_engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/store/resource_store.h"
#include "game/core/event_system_helper.h"
#include "game/core/go_helper.h"
#include "game/screens/boot_loaders.h"
#include "game/screens/pause_on_focus_loss.h"
#include "game/screens/transition_screens.h"
#include "game/tween/tween_alpha_color.h"
#include "game/ui/ui_controller.h"
#include "tests/ui/ui_fixture.h"

namespace {

using namespace engine;
using namespace UISystem;
using Events = ZorvatGameplay::EventSystemHelper;
using zorvat::testing::UiFixture;

constexpr float kFrame = 1.0f / 120;
constexpr float kSettle = 0.5f;            // the additive load's half second after the scene is ready
constexpr float kLoadFrames = 5 * kFrame;  // an asynchronous load builds over a few frames

// What happened, with the game time it happened at.
struct Entry {
    std::string what;
    float at;
};
std::vector<Entry> journal;

void Note(std::string what) {
    journal.push_back({std::move(what), Time::time()});
}

// A plain screen that notes its shows and hides.
class StubScreen : public UIBase {
public:
    void ShowInside() override { Note(UIID + " show"); }
    void HideInside() override { Note(UIID + " hide"); }
};

// Marks a test scene's life in the journal.
class SceneMark : public Behaviour {
public:
    std::string scene;
    void Awake() override { Note(scene + " loaded"); }
    void OnDestroy() override { Note(scene + " unloaded"); }
};

void MarkScene(const char* name) {
    GameObject::Create("Mark")->AddComponent<SceneMark>()->scene = name;
}

void OnUnloadEvent(const ZorvatGameplay::EventPayload&) {
    Note("StartUnloadGameplay");
}
void OnPauseEvent(const ZorvatGameplay::EventPayload&) {
    Note("PauseGameplay");
}

template <class T>
GameObject* Transition(const char* name) {
    GameObject* root = GameObject::CreateTemplate<RectTransform>(name);
    content::DressTransitionScreen(root->AddComponent<T>(), name, true);
    return root;
}

void RegisterScreens() {
    static bool done = false;
    if (done) return;
    done = true;
    for (const char* name : {"Home", "Mode", "Gameplay", "Pause", "Tutorial"})
        ResourceStore::RegisterTemplate(std::string("Transition Test UI/") + name, [name] {
            GameObject* root = GameObject::CreateTemplate<RectTransform>(name);
            root->AddComponent<StubScreen>()->UILayer =
                std::string(name) == "Pause" ? UILayer::Popup : UILayer::Menu;
            return root;
        });
    ResourceStore::RegisterTemplate("Transition Test UI/Loading",
                                    [] { return Transition<UILoadingGameplay>("Loading"); });
    ResourceStore::RegisterTemplate("Transition Test UI/Replay",
                                    [] { return Transition<UIReplayGameplay>("Replay"); });
    ResourceStore::RegisterTemplate("Transition Test UI/Unloading",
                                    [] { return Transition<UIUnloadingGameplay>("Unloading"); });
    ResourceStore::RegisterTemplate("Transition Test UI/LoadTutorial",
                                    [] { return Transition<UILoadingTutorial>("LoadTutorial"); });
    ResourceStore::RegisterTemplate("Transition Test UI/UnloadTutorial",
                                    [] { return Transition<UIUnloadingTutorial>("UnloadTutorial"); });
}

class TransitionTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        engine.AddSubsystem(std::make_unique<TweenEngine>());
        content::RegisterContent();  // the real scenes first, so that the test's replace them
        RegisterScreens();
        SceneManager::RegisterScene(std::string(kGameplayScene), [] { MarkScene("gameplay"); });
        SceneManager::RegisterScene(std::string(kTutorialScene), [] { MarkScene("tutorial"); });
        journal.clear();
        Events::StartListening(Events::StartUnloadGameplay, &OnUnloadEvent);
        Events::StartListening(Events::PauseGameplay, &OnPauseEvent);
        GameObject* object = GameObject::Create<RectTransform>("UI Controller", Root());
        object->SetActive(false);
        ZorvatGameplay::GOHelper::SetStretch(static_cast<RectTransform*>(object->GetTransform()));
        auto* controller = object->AddComponent<UIController>();
        controller->UIPath = "Transition Test UI/";
        controller->StartScreen = GameUI::Home;
        object->SetActive(true);
        GameObject::Create("Focus")->AddComponent<PauseOnFocusLoss>();
        Frame();
        journal.clear();
    }
    void TearDown() override {
        Events::StopListening(Events::StartUnloadGameplay, &OnUnloadEvent);
        Events::StopListening(Events::PauseGameplay, &OnPauseEvent);
        UiFixture::TearDown();
    }

    static UIBase* Screen(const char* name) { return UIController::LoadedUI.at(name).Get(); }
    // The length of a screen's show sequence.
    static void SetShowSeconds(const char* name, float seconds) {
        Screen(name)->GetComponent<TweenSystem::TweenAlpha>()->Duration = seconds;
    }
    static std::string Stack() {
        std::string s;
        for (const auto& screen : UIController::StackUI) s += (s.empty() ? "" : " ") + screen->UIID;
        return s;
    }
    // The time of the first entry `what` noted at or after `from`; NaN when there is none.
    static float At(const std::string& what, float from = 0) {
        for (const Entry& e : journal)
            if (e.what == what && e.at >= from - 1e-4f) return e.at;
        return std::nanf("");
    }
    void Seconds(float seconds) { Frame(static_cast<int>(std::ceil(seconds / kFrame))); }
    // Plays from Home to the HUD through Loading; answers the time Loading was opened.
    float EnterRun() {
        const float opened = Time::time();
        UIController::ShowUI(GameUI::Loading, true);
        Seconds(2);
        return opened;
    }
    static bool Loaded(std::string_view scene) { return SceneManager::GetSceneByName(scene) != nullptr; }
};

TEST_F(TransitionTest, LoadingLoadsAQuarterSecondLaterAndOpensTheHudWhenLoadAndShowAreBothDone) {
    // The show sequence shorter than the load, then longer: the HUD waits for whichever ends last.
    for (const float show : {0.1f, 1.5f}) {
        SCOPED_TRACE(show);
        if (Loaded(kGameplayScene)) {
            UIController::ShowUI(GameUI::Unloading, true);
            Seconds(1.5f);
        }
        SetShowSeconds("Loading", show);
        journal.clear();
        const float opened = EnterRun();
        const float loaded = At("gameplay loaded", opened);
        EXPECT_GE(loaded - opened, 0.25f - 1e-4f);
        EXPECT_LE(loaded - opened, 0.25f + kLoadFrames);
        const float hud = At("Gameplay show", opened);
        const float ready = std::max(loaded + kSettle, opened + show);
        EXPECT_GE(hud, ready - 1e-4f);
        EXPECT_LE(hud, ready + 3 * kFrame);
        EXPECT_EQ(Stack(), "Home Loading Gameplay");
        EXPECT_FALSE(Screen("Loading")->IsShow);
    }
}

TEST_F(TransitionTest, ReplaySendsTheUnloadEventAtOnceAndEachReplayWaitsForItsOwnUnloadAndShow) {
    EnterRun();
    SetShowSeconds("Replay", 0.8f);
    for (int replay = 1; replay <= 2; ++replay) {
        SCOPED_TRACE(replay);
        // As the end screen's Replay: the HUD closes, Replay opens over what is left.
        UIController::HideUI(false);
        const float opened = Time::time();
        UIController::ShowUI(GameUI::Replay, true);
        EXPECT_FLOAT_EQ(At("StartUnloadGameplay", opened), opened);
        Seconds(3);
        const float unloaded = At("gameplay unloaded", opened);
        EXPECT_GE(unloaded - opened, 0.25f - 1e-4f);
        EXPECT_LE(unloaded - opened, 0.25f + 3 * kFrame);
        // The show (0.8 s) ends after the unload: Loading opens then and loads a quarter second
        // later, the HUD after the load.
        const float loaded = At("gameplay loaded", opened);
        EXPECT_GE(loaded - (opened + 0.8f), 0.25f - 1e-4f);
        EXPECT_LE(loaded - (opened + 0.8f), 0.25f + kLoadFrames + 2 * kFrame);
        EXPECT_GE(At("Gameplay show", loaded), loaded + kSettle - 1e-4f);
        EXPECT_TRUE(Loaded(kGameplayScene));
    }
    EXPECT_EQ(Stack(), "Home Loading Replay Loading Replay Loading Gameplay");
}

TEST_F(TransitionTest, LeavingARunThroughHomeEndsOnHomeAlone) {
    EnterRun();
    journal.clear();
    const float opened = Time::time();
    UIController::ShowUI(GameUI::Unloading, true);
    EXPECT_FLOAT_EQ(At("StartUnloadGameplay"), opened);
    Seconds(1.5f);
    const float unloaded = At("gameplay unloaded");
    EXPECT_GE(unloaded - opened, 0.25f - 1e-4f);
    EXPECT_LE(unloaded - opened, 0.25f + 3 * kFrame);
    const float home = At("Home show");
    EXPECT_GE(home - unloaded, 0.25f - 1e-4f);
    EXPECT_LE(home - unloaded, 0.25f + 3 * kFrame);
    EXPECT_EQ(Stack(), "Home");
    EXPECT_TRUE(Screen("Home")->IsShow);
    EXPECT_FALSE(Loaded(kGameplayScene));
}

TEST_F(TransitionTest, TheTutorialLoadsBesideAndEndsOnTheSongSelectionWithoutTheRunsEvent) {
    const float opened = Time::time();
    UIController::ShowUI(GameUI::LoadTutorial, true);
    Seconds(2);
    EXPECT_GE(At("tutorial loaded") - opened, 0.25f - 1e-4f);
    EXPECT_GE(At("Tutorial show"), At("tutorial loaded") + kSettle - 1e-4f);
    EXPECT_EQ(Stack(), "Home LoadTutorial Tutorial");

    journal.clear();
    const float leave = Time::time();
    UIController::ShowUI(GameUI::UnloadTutorial, true);
    Seconds(1.5f);
    const float unloaded = At("tutorial unloaded");
    EXPECT_GE(unloaded - leave, 0.25f - 1e-4f);
    EXPECT_LE(unloaded - leave, 0.25f + 3 * kFrame);
    EXPECT_GE(At("Mode show"), unloaded + 0.25f - 1e-4f);
    EXPECT_EQ(Stack(), "Home Mode");
    EXPECT_TRUE(Screen("Mode")->IsShow);
    EXPECT_FALSE(Screen("Home")->IsShow);
    EXPECT_FALSE(Loaded(kTutorialScene));
    EXPECT_TRUE(std::isnan(At("StartUnloadGameplay")));
}

TEST_F(TransitionTest, ALoadingScreenShowsTheLoadsProgress) {
    UIController::ShowUI(GameUI::Loading, true);
    auto* loading = static_cast<UITransitionBase*>(Screen("Loading"));
    ASSERT_TRUE(loading->ProgressBar);
    EXPECT_FLOAT_EQ(loading->ProgressBar->FillAmount(), 0);
    Seconds(2);
    EXPECT_FLOAT_EQ(loading->ProgressBar->FillAmount(), 1);
    // A new showing starts from an empty bar.
    UIController::ShowUI(GameUI::Unloading, true);
    Seconds(1.5f);
    UIController::ShowUI(GameUI::Loading, true);
    EXPECT_FLOAT_EQ(loading->ProgressBar->FillAmount(), 0);
}

TEST_F(TransitionTest, FocusLossOpensThePauseOverTheHudOnly) {
    // On the home screen nothing happens.
    input->FeedFocusLost();
    Frame();
    EXPECT_EQ(Stack(), "Home");
    EnterRun();
    journal.clear();
    input->FeedFocusLost();
    Frame();
    EXPECT_EQ(Stack(), "Home Loading Gameplay Pause");
    EXPECT_TRUE(Screen("Gameplay")->IsShow);
    EXPECT_FALSE(std::isnan(At("PauseGameplay")));
    // A second loss while paused opens nothing more.
    input->FeedFocusLost();
    Frame();
    EXPECT_EQ(Stack(), "Home Loading Gameplay Pause");
}

TEST(TransitionTemplates, TheScreensThatWaitForTheirShowHaveAShowSequence) {
    Engine engine{EngineOptions{.simulatedClock = true}};
    content::RegisterContent();
    for (const char* name : {"Loading", "Replay", "LoadTutorial", "Unloading", "UnloadTutorial"}) {
        SCOPED_TRACE(name);
        const GameObject* original = ResourceStore::LoadTemplate(std::string("UI/") + name);
        ASSERT_NE(original, nullptr);
        const auto* screen = original->GetComponent<UIBase>();
        ASSERT_NE(screen, nullptr);
        EXPECT_TRUE(screen->UsingTweenShow());
        EXPECT_TRUE(screen->TweenShow);
    }
}

TEST(Boot, TheSplashHandsOverToTheBootWhichLoadsTheMainSceneAndLeaves) {
    Engine engine{EngineOptions{.simulatedClock = true}};
    engine.AddSubsystem(std::make_unique<TweenEngine>());
    content::RegisterContent();
    LogCapture log;
    SceneManager::LoadScene(ZorvatGameplay::kSplashScene);
    float boot = -1, main = -1, left = -1;
    for (int frame = 0; frame < 120 * 5; ++frame) {
        engine.RunFrame();
        if (boot < 0 && SceneManager::GetSceneByName(ZorvatGameplay::kLoadingScene)) boot = Time::time();
        if (main < 0 && SceneManager::GetSceneByName(ZorvatGameplay::kMainScene)) main = Time::time();
        if (boot >= 0 && left < 0 && !SceneManager::GetSceneByName(ZorvatGameplay::kLoadingScene))
            left = Time::time();
    }
    EXPECT_FALSE(SceneManager::GetSceneByName(ZorvatGameplay::kSplashScene));
    EXPECT_GT(boot, 1.0f);  // the splash shows for a while first
    EXPECT_GT(main, boot);
    EXPECT_GT(left, main);
    const auto* controller = SceneManager::FindObjectOfType<UIController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_TRUE(controller->Initialized);
    EXPECT_EQ(UIController::LoadedUI.count("Loading"), 1u);
}

}  // namespace
