// The whole tutorial through the game's own screens and scenes: the tutorial-loading screen loads
// the "Tutorial Scene" beside the main scene, the overlay hands over, the end point appears five
// seconds later, and touching it clears the tutorial flag and unloads the scene, without the
// run's end or any statistics event.
#include <gtest/gtest.h>

#include "content/content_registry.h"
#include "content/tutorial/tutorial_scene.h"
#include "engine/audio/audio_device_virtual.h"
#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"
#include "engine/render/sprite.h"
#include "game/charts/song_description.h"
#include "game/player/player.h"
#include "game/prefs/pref_controller.h"
#include "game/run/end_point_gameplay.h"
#include "game/run/note_controller_gameplay.h"
#include "game/screens/ui_tutorial.h"
#include "tests/screens/menu_screens_fixture.h"

namespace {

using namespace engine;
using namespace ZorvatGameplay;
using UISystem::GameUI;
using UISystem::UIController;

int endGames = 0;
void CountEndGame(const EventPayload&) {
    ++endGames;
}

class TutorialFlowTest : public zorvat::testing::MenuScreensTest {
protected:
    void SetUp() override {
        MenuScreensTest::SetUp();
        engine.AddSubsystem(std::make_unique<PhysicsWorld>());
        engine.AddSubsystem(std::make_unique<VirtualAudioDevice>(48000, 2));
        content::RegisterContent();
        RegisterSpriteLoader();
        SongDescription::Instance()->Initialize();
        PrefController::InitPref();
        endGames = 0;
        EventSystemHelper::StartListening(EventSystemHelper::PlayerEndGame, &CountEndGame);
        // The menus' bottom screen, which the end of the tutorial comes back to.
        if (!ResourceStore::HasTemplate("UI/Home"))
            ResourceStore::RegisterTemplate("UI/Home", [] {
                GameObject* root = GameObject::CreateTemplate<RectTransform>("Home");
                root->AddComponent<PlainScreen>();
                return root;
            });
        SceneManager::LoadScene("Main Scene", LoadSceneMode::Additive);
        Frame();
    }
    static bool TutorialLoaded() {
        const Scene* scene = SceneManager::GetSceneByName(content::kTutorialSceneName);
        return scene && scene->IsLoaded();
    }
};

TEST_F(TutorialFlowTest, TheEndPointFinishesTheTutorialAndUnloadsItsScene) {
    ASSERT_TRUE(PrefController::PlayTutorial());
    UIController::ShowUI(GameUI::LoadTutorial, true);
    Seconds(2);
    ASSERT_TRUE(TutorialLoaded());
    auto* tutorial = dynamic_cast<UITutorial*>(UIController::GetUI(GameUI::Tutorial));
    ASSERT_NE(tutorial, nullptr) << "the overlay opens once the scene is there";
    const auto* run = SceneManager::FindObjectOfType<NoteControllerGameplay>();
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->SongData()->SongName(), "Tutorial") << "the tutorial plays its own chart";

    Seconds(1);
    Tap({960, 540});  // the hand-over
    Seconds(5.2f);
    auto* goal = SceneManager::FindObjectOfType<EndPointGameplay>();
    ASSERT_NE(goal, nullptr) << "the end point is shown";
    EXPECT_TRUE(goal->IsTutorial);

    // The avatar goes where the end point is.
    auto* player = SceneManager::FindObjectOfType<Player>();
    ASSERT_NE(player, nullptr);
    for (int i = 0; i < 10; ++i) {
        if (auto* g = SceneManager::FindObjectOfType<EndPointGameplay>())
            player->GetTransform()->SetPosition(g->GetTransform()->Position());
        Frame();
    }
    Seconds(0.6f);  // the shrink
    EXPECT_FALSE(PrefController::PlayTutorial());
    Seconds(3);  // the unloading screen's steps
    EXPECT_FALSE(TutorialLoaded());
    ASSERT_FALSE(UIController::StackUI.empty());
    EXPECT_EQ(UIController::StackUI.front()->UIID, "Home");
    EXPECT_FALSE(UIController::GetUI(GameUI::Tutorial)) << "the menus are back";
    EXPECT_EQ(endGames, 0);
    EXPECT_TRUE(analytics->events.empty()) << "no statistics event for the tutorial";
}

}  // namespace
