// The level selection's practice switch and its list: the song's start and the checkpoints the
// player has reached in the focused song, the arrows stopping at both ends, a song without
// reached checkpoints, a new showing reading checkpoints reached since, and Play handing the
// choice to the next runs.
#include "game/player/player.h"
#include "game/prefs/practice_pref.h"
#include "game/run/practice_run.h"
#include "game/screens/ui_mode_practice.h"
#include "tests/screens/menu_fixture.h"

namespace {

using namespace UISystem;
using ZorvatGameplay::PracticePref;
using ZorvatGameplay::PracticeRun;

class ModePractice : public zorvat::testing::MenuTest {
protected:
    void TearDown() override {
        ZorvatGameplay::Player::Practice = false;
        PracticeRun::Clear();
        MenuTest::TearDown();
    }
    UIModePractice* OpenMode() {
        UIController::ShowUI(GameUI::Mode, true, 99);
        Seconds(0.5);
        return mode->Practice.Get();
    }
    static std::string Text(const UIModePractice* p) { return p->CheckpointText->GetText(); }
};

TEST_F(ModePractice, TheListOffersTheStartAndTheReachedCheckpointsOfTheFocusedSong) {
    ZorvatGameplay::PrefController::PlayTutorial(false);
    PracticePref::AddReached("EasyA", 9);
    PracticePref::AddReached("EasyA", 75);
    StartMenus();
    UIModePractice* practice = OpenMode();
    ASSERT_NE(practice, nullptr);
    EXPECT_FALSE(practice->Checkpoints->ActiveSelf()) << "the list waits for the switch";
    TapOn(practice->PracticeToggle.Get());
    ASSERT_TRUE(practice->Checkpoints->ActiveSelf());
    EXPECT_EQ(practice->EntryCount(), 3);
    EXPECT_EQ(Text(practice), "From the start");
    EXPECT_FALSE(practice->PreviousButton->IsInteractable());

    TapOn(practice->NextButton.Get());
    EXPECT_EQ(Text(practice), "Checkpoint 1 at 0:09");
    TapOn(practice->NextButton.Get());
    EXPECT_EQ(Text(practice), "Checkpoint 2 at 1:15");
    EXPECT_FALSE(practice->NextButton->IsInteractable()) << "no checkpoint beyond the reached ones";
    TapOn(practice->NextButton.Get());
    EXPECT_EQ(practice->Chosen(), 2);
    EXPECT_FLOAT_EQ(practice->ChosenStartTime(), 73);

    // A song without reached checkpoints offers its start only; coming back starts over.
    FocusSong(1);
    EXPECT_EQ(practice->EntryCount(), 1);
    EXPECT_EQ(Text(practice), "From the start (no checkpoint reached)");
    EXPECT_FALSE(practice->PreviousButton->IsInteractable());
    EXPECT_FALSE(practice->NextButton->IsInteractable());
    FocusSong(0);
    EXPECT_EQ(practice->Chosen(), 0);
    TapOn(practice->NextButton.Get());
    TapOn(practice->NextButton.Get());

    TapOn(mode->PlayButton.Get());
    ASSERT_EQ(Top(), "Loading");
    EXPECT_TRUE(ZorvatGameplay::Player::Practice);
    EXPECT_EQ(PracticeRun::StartTime("EasyA"), std::optional<float>(73));
    EXPECT_EQ(PracticeRun::StartTime("EasyB"), std::nullopt) << "another song starts at its start";

    // Back in the level selection after a run that reached a further checkpoint.
    PracticePref::AddReached("EasyA", 100);
    UIController::HideUI(false);
    practice = OpenMode();
    EXPECT_EQ(practice->EntryCount(), 4);
    EXPECT_EQ(practice->Chosen(), 2) << "the choice stays";
    TapOn(practice->PracticeToggle.Get());  // off: a normal run
    EXPECT_FALSE(practice->Checkpoints->ActiveSelf());
    TapOn(mode->PlayButton.Get());
    EXPECT_FALSE(ZorvatGameplay::Player::Practice);
    EXPECT_EQ(PracticeRun::StartTime("EasyA"), std::nullopt);
}

}  // namespace
