// The level selection's Watch: shown beside Play only for a song the player has finished, it
// follows the focused song, and it starts a run the bot plays (never a practice); Play starts
// one played by hand.
#include "game/player/autoplay_bot.h"
#include "game/player/player.h"
#include "game/prefs/finished_pref.h"
#include "tests/screens/menu_fixture.h"

namespace {

using namespace UISystem;
using ZorvatGameplay::AutoplayBot;
using ZorvatGameplay::FinishedPref;

class ModeWatch : public zorvat::testing::MenuTest {
protected:
    void TearDown() override {
        AutoplayBot::Watching = false;
        ZorvatGameplay::Player::Practice = false;
        MenuTest::TearDown();
    }
    bool WatchShown() const { return mode->WatchButton->GetGameObject()->ActiveInHierarchy(); }
};

TEST_F(ModeWatch, WatchIsOfferedForAFinishedSongAndLetsTheBotPlayIt) {
    ZorvatGameplay::PrefController::PlayTutorial(false);
    StartMenus();
    UIController::ShowUI(GameUI::Mode, true, 99);
    Seconds(0.5);
    ASSERT_TRUE(mode->WatchButton);
    EXPECT_FALSE(WatchShown()) << "EasyA has not been finished";

    FinishedPref::MarkFinished("EasyA");
    Frame();
    EXPECT_TRUE(WatchShown());
    FocusSong(1);
    EXPECT_FALSE(WatchShown()) << "EasyB has not been finished";
    FocusSong(0);
    EXPECT_TRUE(WatchShown());

    ZorvatGameplay::Player::Practice = true;
    TapOn(mode->WatchButton.Get());
    ASSERT_EQ(Top(), "Loading");
    EXPECT_TRUE(AutoplayBot::Watching);
    EXPECT_FALSE(ZorvatGameplay::Player::Practice) << "a watched run is no practice";

    UIController::HideUI(false);
    UIController::ShowUI(GameUI::Mode, true, 99);
    Seconds(0.5);
    TapOn(mode->PlayButton.Get());
    ASSERT_EQ(Top(), "Loading");
    EXPECT_FALSE(AutoplayBot::Watching) << "Play is played by hand";
}

}  // namespace
