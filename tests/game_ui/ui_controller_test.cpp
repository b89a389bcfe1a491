// The screen controller: layers, the screens made once from their templates, the stack through
// shows and closes, the back key and the double back that quits, and the screens' own show and
// hide steps, click throttle and safe area.
#include "game/ui/ui_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/tween_engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/store/resource_store.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/safe_area.h"
#include "game/core/go_helper.h"
#include "game/tween/tween_alpha_color.h"
#include "game/tween/tween_sequence.h"
#include "tests/ui/ui_fixture.h"

namespace {

using namespace engine;
using namespace UISystem;
using zorvat::testing::UiFixture;

std::vector<std::string> journal;

// A screen that writes its steps down; Setting and Mode close themselves on the back key.
class TestScreen : public UIBase {
public:
    void Initialize() override {
        UIBase::Initialize();
        journal.push_back(UIID + " initialize");
    }
    void ShowInside() override { journal.push_back(UIID + " show"); }
    void ShowFirst() override { journal.push_back(UIID + " first"); }
    void ShowNotFirst() override { journal.push_back(UIID + " again"); }
    void HideInside() override { journal.push_back(UIID + " hide"); }
    void OnBackPressed() override {
        journal.push_back(UIID + " back");
        if (UIID == "Setting") UIController::HideUI(false);
        if (UIID == "Mode") UIController::HideUI(true);
    }
};

// Screens of the test folder: Home at the bottom, Mode on the menu layer with a fade in and out,
// Setting and Pause as pop-ups, Gameplay with a safe panel. The other names have no template.
GameObject* BuildScreen(UISystem::UILayer layer, bool tweened, bool safe) {
    GameObject* root = GameObject::CreateTemplate<RectTransform>("Screen");
    root->AddComponent<Image>();
    auto* screen = root->AddComponent<TestScreen>();
    screen->UILayer = layer;
    if (tweened) {
        root->AddComponent<CanvasGroup>();
        auto* fade = root->AddComponent<TweenSystem::TweenAlpha>();
        fade->FromValue = 0;
        fade->ToValue = 1;
        fade->Duration = 0.2f;
        auto* sequence = root->AddComponent<TweenSystem::TweenSequence>();
        sequence->Target = root;
        sequence->ActiveTarget = TweenSystem::ActiveTarget::ActiveOnStartForward |
                                 TweenSystem::ActiveTarget::DeactiveOnFinishReverse;
        sequence->AllTweens.push_back({{fade}, {}, {}});
        screen->UsingTween = UsingTween::Show | UsingTween::Hide;
        screen->TweenShow = sequence;
        screen->TweenHide = sequence;
    }
    if (safe) {
        GameObject* panel = GameObject::Create<RectTransform>("Safe Panel", root->GetTransform());
        screen->UsingSafeArea = true;
        screen->SafePanel = static_cast<RectTransform*>(panel->GetTransform());
    }
    return root;
}

void RegisterScreens() {
    static bool done = false;
    if (done) return;
    done = true;
    ResourceStore::RegisterTemplate("Test UI/Home",
                                    [] { return BuildScreen(UISystem::UILayer::Bottom, false, false); });
    ResourceStore::RegisterTemplate("Test UI/Mode",
                                    [] { return BuildScreen(UISystem::UILayer::Menu, true, false); });
    ResourceStore::RegisterTemplate("Test UI/Setting",
                                    [] { return BuildScreen(UISystem::UILayer::Popup, false, false); });
    ResourceStore::RegisterTemplate("Test UI/Pause",
                                    [] { return BuildScreen(UISystem::UILayer::Popup, false, false); });
    ResourceStore::RegisterTemplate("Test UI/Gameplay",
                                    [] { return BuildScreen(UISystem::UILayer::Bottom, false, true); });
}

class UIControllerTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        engine.AddSubsystem(std::make_unique<TweenEngine>());
        RegisterScreens();
        journal.clear();
        GameObject* object = GameObject::Create<RectTransform>("UI Controller", Root());
        object->SetActive(false);  // the scene's values are set before it wakes
        ZorvatGameplay::GOHelper::SetStretch(static_cast<RectTransform*>(object->GetTransform()));
        controller = object->AddComponent<UIController>();
        controller->UIPath = "Test UI/";
        controller->StartScreen = GameUI::Home;
        object->SetActive(true);
    }
    void TearDown() override {
        SafeArea::SetInsets(0, 0, 0, 0);
        UiFixture::TearDown();
    }
    static UIBase* Screen(const char* name) { return UIController::LoadedUI.at(name).Get(); }
    static std::string Stack() {
        std::string s;
        for (const auto& screen : UIController::StackUI) s += (s.empty() ? "" : " ") + screen->UIID;
        return s;
    }
    static bool Shown(const char* name) { return Screen(name)->GetGameObject()->ActiveSelf(); }

    LogCapture log;
    UIController* controller = nullptr;
};

TEST_F(UIControllerTest, EveryScreenIsMadeOnceInItsLayerAndTheStartScreenShowsFirst) {
    // Four layers in order; the five templates made, initialised and switched off before the start.
    ASSERT_EQ(UIController::UILayerParents.size(), 4u);
    const char* layers[] = {"Bottom", "Menu", "Popup", "Top"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(UIController::UILayerParents[i]->GetGameObject()->Name(), layers[i]);
        EXPECT_EQ(UIController::UILayerParents[i]->GetGameObject()->SiblingIndex(), i);
    }
    EXPECT_EQ(UIController::LoadedUI.size(), 5u);
    EXPECT_EQ(Screen("Mode")->GetGameObject()->Parent(), UIController::UILayerParents[1]->GetGameObject());
    EXPECT_EQ(Screen("Pause")->GetGameObject()->Parent(), UIController::UILayerParents[2]->GetGameObject());
    EXPECT_EQ(journal, (std::vector<std::string>{"Home initialize", "Setting initialize", "Mode initialize",
                                                 "Gameplay initialize", "Pause initialize"}));
    for (const char* name : {"Home", "Setting", "Mode", "Pause", "Gameplay"})
        EXPECT_FALSE(Shown(name)) << name;
    // Twelve screens have no template: each is reported and the game goes on.
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 12);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No screen template at Test UI/Shop"));

    Frame();
    EXPECT_TRUE(controller->Initialized);
    EXPECT_EQ(Stack(), "Home");
    EXPECT_TRUE(Shown("Home"));
    EXPECT_EQ(journal.back(), "Home first");

    // A missing screen leaves the current one in view and the stack as it was.
    UIController::ShowUI(GameUI::Shop, true);
    EXPECT_EQ(Stack(), "Home");
    EXPECT_TRUE(Shown("Home"));
}

TEST_F(UIControllerTest, TheStackFollowsShowsAndClosesWithOrWithoutHidingTheCurrentScreen) {
    Frame();
    journal.clear();
    UIController::ShowUI(GameUI::Setting, false);  // a pop-up over home
    EXPECT_EQ(Stack(), "Home Setting");
    EXPECT_TRUE(Shown("Home"));
    UIController::HideUI(true);  // home is still shown: Show returns at once
    EXPECT_EQ(Stack(), "Home");
    EXPECT_EQ(journal, (std::vector<std::string>{"Setting show", "Setting first", "Setting hide"}));

    journal.clear();
    UIController::ShowUI(GameUI::Pause, true);  // hides home, which stays on the stack
    EXPECT_FALSE(Shown("Home"));
    EXPECT_EQ(Stack(), "Home Pause");
    UIController::ShowUI(GameUI::Pause, true);  // pushed a second time, though already shown
    EXPECT_EQ(Stack(), "Home Pause Pause");
    EXPECT_TRUE(Screen("Pause")->IsShow);  // hidden as the top, then shown again
    EXPECT_EQ(journal, (std::vector<std::string>{"Home hide", "Pause show", "Pause first", "Pause hide",
                                                 "Pause show", "Pause again"}));
    UIController::HideUI(false);  // closing the top copy hides it although one stays below
    EXPECT_EQ(Stack(), "Home Pause");
    EXPECT_FALSE(Screen("Pause")->IsShow);
    EXPECT_EQ(UIController::GetUI(GameUI::Pause), Screen("Pause"));
    EXPECT_EQ(UIController::GetUI(GameUI::Setting), nullptr);
    EXPECT_TRUE(UIController::IsLastUI(GameUI::Home));

    UIController::ShowUI(GameUI::Setting, false);
    UIController::ShowUI(GameUI::Gameplay, false);
    UIController::HideAllUI();
    EXPECT_EQ(Stack(), "Home");
    EXPECT_TRUE(Shown("Home"));
    for (const char* name : {"Pause", "Setting", "Gameplay"}) EXPECT_FALSE(Screen(name)->IsShow) << name;
    UIController::HideAllUI();  // one screen: nothing changes
    UIController::HideUI(true);
    EXPECT_EQ(Stack(), "Home");
    EXPECT_TRUE(Shown("Home"));
    EXPECT_FALSE(UIController::IsLastUI(GameUI::Home));
}

TEST_F(UIControllerTest, ScreensDrawAboveTheirLayerOrAtTheChosenPlace) {
    Frame();
    UIController::ShowUI(GameUI::Setting, false);
    UIController::ShowUI(GameUI::Pause, false);
    EXPECT_EQ(Screen("Pause")->GetGameObject()->SiblingIndex(), 1);
    UIController::ShowUI(GameUI::Setting, false, 99);
    EXPECT_EQ(Screen("Setting")->GetGameObject()->SiblingIndex(), 1);
    UIController::ShowUI(GameUI::Setting, false, 0);
    EXPECT_EQ(Screen("Setting")->GetGameObject()->SiblingIndex(), 0);
    // A pop-up over home takes the touches on it; home's layer draws below.
    Frame();
    EXPECT_EQ(UiSystem::RaycastAll({960, 540})->GetGameObject(), Screen("Pause")->GetGameObject());
}

TEST_F(UIControllerTest, TheShowAndHideSequencesSwitchTheScreenAtTheirEnds) {
    Frame();
    journal.clear();
    UIController::ShowUI(GameUI::Mode, true);
    Frame();
    EXPECT_TRUE(Shown("Mode"));  // the sequence switched it on when it started
    EXPECT_FALSE(Shown("Home"));
    Frame(30);
    EXPECT_FLOAT_EQ(Screen("Mode")->GetComponent<CanvasGroup>()->Alpha(), 1);
    UIController::HideUI(true);
    EXPECT_TRUE(Shown("Mode"));  // still fading out
    EXPECT_TRUE(Shown("Home"));
    Frame(30);
    EXPECT_FALSE(Shown("Mode"));
    EXPECT_FLOAT_EQ(Screen("Mode")->GetComponent<CanvasGroup>()->Alpha(), 0);
    EXPECT_EQ(journal, (std::vector<std::string>{"Home hide", "Mode show", "Mode first", "Mode hide",
                                                 "Home show", "Home again"}));
}

TEST_F(UIControllerTest, TheBackKeyGoesToTheTopScreenAndTwicePromptlyOnTheLastOneQuits) {
    Frame();
    UIController::ShowUI(GameUI::Mode, true);
    UIController::ShowUI(GameUI::Setting, false);
    journal.clear();
    Key(engine::Key::Escape);  // Setting closes itself
    EXPECT_EQ(Stack(), "Home Mode");
    input->FeedPadButton(PadButton::East, true);  // Mode closes itself and shows home again
    Frame();
    input->FeedPadButton(PadButton::East, false);
    EXPECT_EQ(Stack(), "Home");
    EXPECT_EQ(journal, (std::vector<std::string>{"Setting back", "Setting hide", "Mode back", "Mode hide",
                                                 "Home show", "Home again"}));

    // On the last screen: the first press only counts, and the count is dropped after 1.5 s.
    Key(engine::Key::Escape);
    Frame(200);
    Key(engine::Key::Escape);
    EXPECT_FALSE(engine.QuitRequested());
    EXPECT_EQ(journal.back(), "Home again");  // the last screen's own handler is never called
    Frame(100);
    Key(engine::Key::Back);
    EXPECT_TRUE(engine.QuitRequested());
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Quit"));
}

TEST_F(UIControllerTest, WithoutQuitInMenuTheLastScreenTakesTheBackKey) {
    controller->QuitInMenu = false;
    Frame();
    Key(engine::Key::Escape);
    Key(engine::Key::Escape);
    EXPECT_FALSE(engine.QuitRequested());
    EXPECT_EQ(journal.back(), "Home back");
}

TEST_F(UIControllerTest, AClickIsAcceptedOncePerDelayOfRealTime) {
    Frame();
    UIBase* home = Screen("Home");
    home->DelayClick = 0;
    EXPECT_TRUE(home->CanClick());
    EXPECT_FALSE(home->CanClick());  // the same frame
    Frame();
    EXPECT_TRUE(home->CanClick());
    home->DelayClick = 0.1f;
    Frame(6);  // 0.05 s
    EXPECT_FALSE(home->CanClick());
    Frame(7);
    EXPECT_TRUE(home->CanClick());
}

TEST_F(UIControllerTest, TheSafePanelIsFittedIntoTheSafeAreaWhenTheScreenIsSwitchedOn) {
    Frame();
    RectTransform* panel = Screen("Gameplay")->SafePanel.Get();
    SafeArea::SetInsets(96, 0, 192, 54);  // a notch on the left, a bar on the right and top
    UIController::ShowUI(GameUI::Gameplay, true);
    EXPECT_FLOAT_EQ(panel->AnchorMin().x, 0.05f);
    EXPECT_FLOAT_EQ(panel->AnchorMax().x, 0.9f);
    EXPECT_FLOAT_EQ(panel->AnchorMax().y, 0.95f);

    // Without a panel the screen still shows, with a warning.
    UIController::HideUI(true);
    Screen("Gameplay")->SafePanel = nullptr;
    UIController::ShowUI(GameUI::Gameplay, true);
    EXPECT_TRUE(Shown("Gameplay"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Check SafePanel in Screen(Clone)"));
}

}  // namespace
