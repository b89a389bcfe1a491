// The home screen and the level selection over their own templates: Play with the tutorial
// pending or done, the wave's bar counts and motion (still with reduced motion), the name field (reserved,
// empty), the selection reaching the preferences and the next launch, the count-up going on from the shown
// number, the preview waiting for the song list to slow, and Play starting the run.
#include <cmath>

#include "game/prefs/accessibility_pref.h"
#include "game/prefs/player_pref_helper.h"
#include "tests/screens/menu_fixture.h"
#include "zorvat/build_settings.h"

namespace {

using namespace UISystem;
using zorvat::testing::MenuTest;
using ZorvatGameplay::PrefController;
using ZorvatGameplay::SeasonID;

using HomeScreen = MenuTest;

// The same button leads to two places depending on a stored flag. The first part relies on the
// default of a fresh store, where the tutorial is still pending, and the second clears the flag
// while the menus are running.
TEST_F(HomeScreen, PlayOpensTheTutorialLoadingWhileTheTutorialIsPendingElseTheLevelSelection) {
    StartMenus();
    ASSERT_TRUE(PrefController::PlayTutorial());
    TapOn(home->PlayButton.Get());
    EXPECT_EQ(Top(), "LoadTutorial");
    EXPECT_FALSE(home->IsShow);

    // Back to the home screen, which must be showing again before its button can be tapped a
    // second time.
    UIController::HideUI(true);
    PrefController::PlayTutorial(false);
    TapOn(home->PlayButton.Get());
    EXPECT_EQ(Top(), "Mode");
    EXPECT_TRUE(mode->IsShow);
    EXPECT_FALSE(home->IsShow);
}

// Both buttons put a screen on top of the stack. The difference is whether home stays shown
// beneath it, as under Settings, or is hidden, as under the shop.
TEST_F(HomeScreen, SettingsOpensOverHomeAndShopInsteadOfIt) {
    StartMenus();
    TapOn(home->SettingButton.Get());
    EXPECT_EQ(Top(), "Setting");
    EXPECT_TRUE(home->IsShow);
    UIController::HideUI(false);
    TapOn(home->ShopButton.Get());
    EXPECT_EQ(Top(), "Shop");
    EXPECT_FALSE(home->IsShow);
}

TEST_F(HomeScreen, TheWaveHasOneBarMoreThanTheReferenceWidthOverTheBarRoundedHalfToEven) {
    const struct {
        float width;
        int bars;
    } cases[] = {{100, 20}, {128, 16}, {768, 3}, {96, 21}};
    for (const auto& c : cases) {
        engine::GameObject* source = content::screens::BuildHomeTemplate();
        // The width is set on the template before it is copied, so Initialize finds it when it
        // counts the bars. No controller is needed for this.
        source->GetComponent<UIHome>()->LineTemplate->SetSizeDelta({c.width, 0});
        engine::GameObject* copy = engine::Instantiate(*source, Root());
        auto* screen = copy->GetComponent<UIHome>();
        screen->Initialize();
        EXPECT_EQ(screen->LineRects().size(), static_cast<std::size_t>(c.bars)) << c.width;
        // WaveCount gives the number without the extra bar.
        EXPECT_EQ(UIHome::WaveCount(c.width) + 1, c.bars) << c.width;
        engine::DestroyImmediate(copy);
        engine::DestroyImmediate(source);
    }
}

TEST_F(HomeScreen, BarsRiseToTheirHeightsThenSwingAHundredAboutThemAndShrinkWhenHidden) {
    StartMenus();
    // References to the screen's own lists, so the loops below read the sizes of the current
    // frame.
    const auto& bars = home->LineRects();
    const auto& heights = home->LineHeights();
    Seconds(0.25);
    for (std::size_t i = 0; i < bars.size(); ++i) {
        EXPECT_GE(heights[i], 150);
        EXPECT_LE(heights[i], 299);
        EXPECT_FLOAT_EQ(bars[i]->SizeDelta().x, UIHome::kBarWidth);
    }
    float widest = 0;
    for (int frame = 0; frame < 120; ++frame) {
        Frame();
        for (std::size_t i = 0; i < bars.size(); ++i) {
            const float off = bars[i]->SizeDelta().y - heights[i];
            // The hundredth over the swing of 100 allows for float rounding.
            EXPECT_LE(std::fabs(off), 100.01f);
            widest = std::max(widest, std::fabs(off));
        }
    }
    // The bound above would also hold for bars that stand still, so this shows that they really
    // swing. The peak may fall between two frames, hence 90 and not 100.
    EXPECT_GT(widest, 90);  // a whole period passed
    // Neighbours are a tenth of a second apart, not in step.
    EXPECT_NE(bars[0]->SizeDelta().y - heights[0], bars[1]->SizeDelta().y - heights[1]);

    UIController::ShowUI(GameUI::Shop, true, 99);
    // Hiding the screen shrinks the bars over time, and a quarter of a second is enough for them
    // to reach zero.
    Seconds(0.25);
    for (const auto& bar : bars) EXPECT_FLOAT_EQ(bar->SizeDelta().y, 0);
}

TEST_F(HomeScreen, WithReducedMotionTheBarsStandStillAtTheirHeightsAndGoAtOnce) {
    // Set before the menus start, so the very first showing already follows it.
    ZorvatGameplay::AccessibilityPref::ReducedMotion(true);
    StartMenus();
    const auto& bars = home->LineRects();
    const auto& heights = home->LineHeights();
    // With no bars the loops below would pass without checking a thing.
    ASSERT_FALSE(bars.empty());
    // Together with the frames StartMenus runs, this is well over a second, longer than the full
    // swing watched in the test above.
    for (int frame = 0; frame < 150; ++frame) {
        Frame();
        for (std::size_t i = 0; i < bars.size(); ++i)
            ASSERT_FLOAT_EQ(bars[i]->SizeDelta().y, heights[i]) << i;
    }
    UIController::ShowUI(GameUI::Shop, true, 99);
    // One frame is enough here, while the animated bars are given a quarter of a second to go.
    Frame();
    for (const auto& bar : bars) EXPECT_FLOAT_EQ(bar->SizeDelta().y, 0);

    // Switched off and on again from a pop-up over the home screen: the wave follows at once.
    UIController::HideUI(true);
    ZorvatGameplay::AccessibilityPref::ReducedMotion(false);
    // Half a second lets the bars rise. After that, a change of height within the next 6 frames, a
    // twentieth of a second, shows that they swing.
    Seconds(0.5);
    const float swinging = bars[0]->SizeDelta().y;
    Frame(6);
    EXPECT_NE(bars[0]->SizeDelta().y, swinging);
    ZorvatGameplay::AccessibilityPref::ReducedMotion(true);
    Frame();
    // A copy, because heights refers to the screen's own list. If new heights were drawn while the
    // bars should stand still, comparing with the list itself would miss it.
    const std::vector<float> still(heights);
    for (int frame = 0; frame < 30; ++frame) {
        Frame();
        for (std::size_t i = 0; i < bars.size(); ++i) ASSERT_FLOAT_EQ(bars[i]->SizeDelta().y, still[i]) << i;
    }
}

TEST_F(HomeScreen, TheAvatarWearsTheSelectedHeadAndWingsAtEachShowing) {
    PrefController::SelectedHeadID(ZorvatGameplay::HeadID::Head3);
    StartMenus();
    // Checks every hat, so a second one left on fails as well as a missing one.
    for (std::size_t i = 0; i < home->Hats.size(); ++i) EXPECT_EQ(home->Hats[i]->ActiveSelf(), i == 3) << i;
    EXPECT_TRUE(home->Wings[0]->ActiveSelf());
    UIController::ShowUI(GameUI::Shop, true, 99);
    // The wings change while home is hidden, so the avatar can only show them if it is dressed
    // again when home comes back.
    PrefController::SelectedWingID(ZorvatGameplay::WingID::Wing12);
    UIController::HideUI(true);
    EXPECT_TRUE(home->Wings[12]->ActiveSelf());
    EXPECT_FALSE(home->Wings[0]->ActiveSelf());
}

TEST_F(HomeScreen, AReservedNameIsRefusedAndTheFieldStaysOpenAnEmptyNameIsStored) {
    StartMenus();
    EXPECT_EQ(home->NameText->GetText(), "Type your name!!");
    engine::InputField* field = home->NameInput.Get();
    TapOn(home->NameButton.Get());
    ASSERT_TRUE(field->GetGameObject()->ActiveSelf());
    ASSERT_TRUE(field->IsEditing());

    const std::string reserved =
        ZorvatGameplay::PlayerPrefHelper::Decrypt(zorvat::settings::kRESERVED_NAME_1);
    // The reserved name is kept encrypted in the settings and is decrypted for the test. An empty
    // result would make the refusal below meaningless, since an empty name is accepted.
    ASSERT_FALSE(reserved.empty());
    field->SetText(reserved);
    Key(engine::Key::Return);
    EXPECT_TRUE(field->GetGameObject()->ActiveSelf());
    EXPECT_EQ(home->NameText->GetText(), "Type your name!!");
    // Text and preference both keep the prompt, so the refused name reached neither the screen nor
    // the store.
    EXPECT_EQ(PrefController::PlayerName(), "Type your name!!");

    field->ActivateInputField();
    field->SetText("");
    Key(engine::Key::Return);
    EXPECT_FALSE(field->GetGameObject()->ActiveSelf());
    EXPECT_EQ(home->NameText->GetText(), "");
    // An absent name reads as the prompt, so an empty one has to be stored under its key to count
    // as a choice.
    EXPECT_TRUE(engine::KeyValueStore::Shared().HasKey("PlayerName"));
    EXPECT_EQ(PrefController::PlayerName(), "");

    // A name in any script, kept as typed; leaving the field submits it too.
    TapOn(home->NameButton.Get());
    field->SetText("Zoë 星");
    field->DeactivateInputField();
    EXPECT_FALSE(field->GetGameObject()->ActiveSelf());
    EXPECT_EQ(PrefController::PlayerName(), "Zoë 星");
}

// The reference screen, a smaller one of the same shape and the wide phones (20:9 with a notch,
// 21:9), whose canvas is shorter.
constexpr struct {
    int width, height;
    // Passed to the safe area as its first inset, with the other three at zero.
    float notch;
} kScreenSizes[] = {{1920, 1080, 0}, {1280, 720, 0}, {2400, 1080, 120}, {2520, 1080, 0}};

// One element of a layout check. The name appears in failure messages only; the order of the rows
// in the list is what says which should lie above which.
struct Row {
    const char* name;
    engine::GameObject* object;
};

// Takes two opposite corners into canvas space, so elements under different parents can be
// compared. The result is a proper rectangle only while the element is neither turned nor
// mirrored.
engine::Rect CanvasRect(const engine::GameObject* object) {
    const auto* r = static_cast<const engine::RectTransform*>(object->GetTransform());
    const engine::Rect local = r->GetRect();
    return {r->CanvasPlacement().Apply(local.min), r->CanvasPlacement().Apply(local.max)};
}

class MenuLayout : public MenuTest {
protected:
    // At every size, each row lies below the one before it (a little overlap of rounding aside)
    // and the last one stays on the screen.
    void ExpectRowsApart(const std::vector<Row>& rows) {
        // A child looked up by name may be missing, so this stops the check before such a row is
        // used.
        for (const Row& row : rows) ASSERT_NE(row.object, nullptr) << row.name;
        for (const auto& size : kScreenSizes) {
            engine::Screen::SetSize(size.width, size.height);
            engine::SafeArea::SetInsets(size.notch, 0, 0, 0);
            // Frames run first so that the screens can respond to the new size and insets, and
            // then the layout is refreshed before places are read.
            Frame(2);
            canvas->UpdateLayout();
            // Written as i + 1 < size() because size() - 1 would wrap round for an empty list. The
            // check after the loop still needs at least one row.
            for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
                const engine::Rect upper = CanvasRect(rows[i].object), lower = CanvasRect(rows[i + 1].object);
                // The y axis points up, so the top of the lower row may not pass the bottom of the
                // upper one by more than half a unit. With an upper row ending at 400, the next
                // may start at 400.5 at most.
                EXPECT_LE(lower.max.y, upper.min.y + 0.5f)
                    << rows[i + 1].name << " reaches into " << rows[i].name << " at " << size.width << "x"
                    << size.height << ": " << lower.max.y << " over " << upper.min.y;
            }
            // The bottom edge of the canvas is y = 0, with the same half unit of slack.
            EXPECT_GE(CanvasRect(rows.back().object).min.y, -0.5f)
                << rows.back().name << " below the screen at " << size.width << "x" << size.height;
        }
    }
};

using HomeLayout = MenuLayout;
using LevelSelectionLayout = MenuLayout;

TEST_F(HomeLayout, TheNamePlateItsHintAndPlayStandClearOfEachOtherAndOfTheAvatarAtEverySize) {
    StartMenus();
    // The hint has no field on the screen, so it is found by name beside the name plate, under
    // their common parent.
    engine::GameObject* safe = home->NameButton->GetGameObject()->GetTransform()->Parent()->GetGameObject();
    ExpectRowsApart({{"avatar", home->PlayerRect->GetGameObject()->FindChild("Body")},
                     {"name plate", home->NameButton->GetGameObject()},
                     {"hint", safe->FindChild("Hint")},
                     {"Play", home->PlayButton->GetGameObject()}});
}

using LevelSelection = MenuTest;

TEST_F(LevelSelection, BuildingSelectsTheFirstModesFirstSongAndOnlyItsBackgroundIsOn) {
    // A choice that differs from the first song and season is stored beforehand, so the values
    // read below must come from building the selection.
    PrefController::CurrentSongID("NormalB");
    PrefController::CurrentSeasonID(SeasonID::Autumn);
    StartMenus();
    EXPECT_EQ(PrefController::CurrentSongID(), "EasyA");
    EXPECT_EQ(PrefController::CurrentSeasonID(), SeasonID::Spring);
    const auto& modes = mode->ScrollMode->ModeElements;
    ASSERT_GE(modes.size(), 3u);
    for (std::size_t i = 0; i < modes.size(); ++i) {
        EXPECT_EQ(modes[i]->Background->ActiveSelf(), i == 0) << i;
        // A mode without a canvas group counts as taking no touches. The first mode must therefore
        // have one, and no other may catch a drag meant for it.
        EXPECT_EQ(modes[i]->CanvasGroup ? modes[i]->CanvasGroup->BlocksRaycasts() : false, i == 0) << i;
    }
    // Songs in catalogue order, each list repeated to twice its show count, the first underlined.
    const UIModeScrollSong* easy = modes[0]->ScrollSong.Get();
    ASSERT_EQ(easy->SongElements.size(), 6u);
    const char* order[] = {"EasyA", "EasyB", "EasyC", "EasyA", "EasyB", "EasyC"};
    for (std::size_t i = 0; i < 6; ++i) {
        // The underline goes by place and not by song: element 3 is EasyA again but stays plain.
        EXPECT_EQ(easy->SongElements[i]->SongID, order[i]);
        EXPECT_EQ(easy->SongElements[i]->IsUnderlined(), i == 0) << i;
    }
    EXPECT_EQ(easy->SongElements[1]->SongText->GetText(), "EasyB - Tests");
    // Modes without a song in the catalogue, and the authored one to come, have nothing to play.
    std::vector<ZorvatGameplay::SongMode> playable;
    for (const auto& m : modes) {
        // For two bools this means that exactly one is true, so a mode is either playable or
        // marked as coming.
        EXPECT_NE(m->IsPlayable(), m->IsComing);
        if (m->IsPlayable()) playable.push_back(m->Mode);
    }
    EXPECT_EQ(playable, (std::vector{ZorvatGameplay::SongMode::Easy, ZorvatGameplay::SongMode::Normal}));
}

TEST_F(LevelSelectionLayout, TheFocusedCardStandsBetweenTheTitleAndPlayAtEverySize) {
    // With the tutorial pending, Play would lead to the tutorial and not to the level selection.
    PrefController::PlayTutorial(false);
    StartMenus();
    TapOn(home->PlayButton.Get());
    ASSERT_EQ(Top(), "Mode");
    // The title is found by name under the parent it shares with the Play button.
    engine::GameObject* safe = mode->PlayC->GetGameObject()->GetTransform()->Parent()->GetGameObject();
    ExpectRowsApart({{"title", safe->FindChild("Title")},
                     {"focused card", mode->ScrollMode->FocusedMode()->GetGameObject()},
                     {"Play", mode->PlayC->GetGameObject()}});
}

TEST_F(LevelSelection, PlayClosesTheSelectionOpensLoadingAndReportsTheSong) {
    PrefController::PlayTutorial(false);
    StartMenus();
    UIController::ShowUI(GameUI::Mode, true, 99);
    Seconds(0.5);
    // Compares the clip objects themselves, so the preview must hold the very clip the catalogue
    // gives for EasyA.
    EXPECT_EQ(previewPlayer->Clip(), ClipOf("EasyA"));
    EXPECT_TRUE(previewPlayer->IsPlaying());
    TapOn(mode->PlayButton.Get());
    EXPECT_EQ(Top(), "Loading");
    EXPECT_FALSE(mode->IsShow);
    // Two entries show that the selection has left the stack and is not merely hidden below the
    // loading screen.
    ASSERT_EQ(UIController::StackUI.size(), 2u);  // Home, Loading
    // Exactly one event is expected, so opening the selection must not have reported anything
    // itself.
    EXPECT_EQ(analytics->events, std::vector<std::string>{"Play_EasyA"});
    Seconds(0.5);
    EXPECT_FALSE(previewPlayer->IsPlaying());  // the preview stops with the screen
}

TEST_F(LevelSelection, TheBestScoreCountsOnFromTheShownNumberWhenTheSongChanges) {
    SetBest("EasyB", 400);
    SetBest("EasyC", 40);
    StartMenus();
    UIController::ShowUI(GameUI::Mode, true, 99);
    UIModeMode* easy = mode->ScrollMode->ModeElements[0].Get();
    UIModeScrollSong* songs = easy->ScrollSong.Get();
    Seconds(0.5);
    EXPECT_EQ(easy->BestScoreText->GetText(), "0");  // EasyA has none

    // The event is raised without moving the list's focus, which stays on element 0. The last part
    // of this test depends on that.
    songs->OnFocusedChanged.Invoke(1, 0);
    EXPECT_EQ(PrefController::CurrentSongID(), "EasyB");
    EXPECT_TRUE(songs->SongElements[1]->IsUnderlined());
    EXPECT_FALSE(songs->SongElements[0]->IsUnderlined());
    Seconds(0.25);
    const int shown = easy->ShownBestScore();
    // A quarter of a second into the count from 0 to 400 the number is still on its way, which
    // gives the next change a place to start from.
    EXPECT_GT(shown, 100);
    EXPECT_LT(shown, 400);

    songs->OnFocusedChanged.Invoke(2, 1);
    Frame();
    const int next = easy->ShownBestScore();
    EXPECT_LE(next, shown);
    // If 250 was shown, the next number must lie above 210 and not over 250. A count restarted
    // from 0 towards 40 could reach 40 at most, while this bound is above 60 because more than 100
    // was shown.
    EXPECT_GT(next, shown - 40);  // from where it stood, not from 0
    Seconds(0.6);
    EXPECT_EQ(easy->BestScoreText->GetText(), "40");
    EXPECT_EQ(previewPlayer->Clip(), ClipOf("EasyC"));

    // Every showing counts each mode from 0 to its own focused song's best.
    SetBest("EasyA", 90);
    UIController::HideUI(true);
    UIController::ShowUI(GameUI::Mode, true, 99);
    Frame();
    // The focused element is still EasyA, so the count goes to its new best of 90 and not to the
    // 40 of the song announced last. One frame in, it has not arrived yet.
    EXPECT_LT(easy->ShownBestScore(), 90);
    Seconds(0.3);
    EXPECT_EQ(easy->ShownBestScore(), 90);
}

TEST_F(LevelSelection, AFastFlingChangesThePreviewOnlyOnceTheSongListSlows) {
    StartMenus();
    UIController::ShowUI(GameUI::Mode, true, 99);
    Seconds(0.5);
    UIModeScrollSong* songs = mode->ScrollMode->ModeElements[0]->ScrollSong.Get();
    const engine::Vector2 at = At(songs);
    // Drags the list up by 240 in four steps and lets go while it is moving, so it runs on by
    // itself.
    Down(at);
    for (int i = 1; i <= 4; ++i) Move(at + engine::Vector2{0, 60.0f * static_cast<float>(i)});
    Up(at + engine::Vector2{0, 240});
    // The song and its preview change only when the speed falls below 100, so a slower release
    // would prove nothing.
    ASSERT_GE(std::fabs(songs->ScrollRect->Velocity().y), 100);
    bool changedWhileFast = false, focusMovedWhileFast = false;
    std::shared_ptr<engine::AudioClip> last = Preview();
    // The limit of 600 frames, five seconds, ends the loop if the list does not slow down.
    for (int frame = 0; frame < 600 && std::fabs(songs->ScrollRect->Velocity().y) >= 100; ++frame) {
        Frame();
        // The frame just run may have brought the speed under the limit, and then a new preview is
        // allowed, so that frame must not be judged as a fast one.
        if (std::fabs(songs->ScrollRect->Velocity().y) < 100) break;
        focusMovedWhileFast |= songs->FocusedSong()->SongID != "EasyA";
        changedWhileFast |= Preview() != last;
    }
    // Without this the next check would be empty: the preview has to hold still although other
    // songs passed through the focus.
    EXPECT_TRUE(focusMovedWhileFast);
    EXPECT_FALSE(changedWhileFast);
    EXPECT_EQ(PrefController::CurrentSongID(), "EasyA");
    Seconds(2);
    // Where the list comes to rest depends on the fling, so the stored song and the preview are
    // compared with the focused one and not with a fixed name.
    const UIModeSong* focused = songs->FocusedSong();
    EXPECT_EQ(PrefController::CurrentSongID(), focused->SongID);
    EXPECT_EQ(Preview(), ClipOf(focused->SongID.c_str()));
}

TEST_F(LevelSelection, DraggingToTheNextModeSelectsItsSeasonAndSongAndTheChoiceIsStoredForTheNextLaunch) {
    StartMenus();
    UIController::ShowUI(GameUI::Mode, true, 99);
    Seconds(0.5);
    UIModeScrollMode* modes = mode->ScrollMode.Get();
    // Drag on the card's title, above its song list.
    const engine::Vector2 at = At(modes) + engine::Vector2{0, 300};
    Down(at);
    // Forty steps of 19 move the finger 760 to the left, and the release below is at that same
    // point.
    for (int i = 1; i <= 40; ++i) Move(at - engine::Vector2{19.0f * static_cast<float>(i), 0});
    EXPECT_LT(mode->PlayC->Alpha(), 0.05f);  // faded while dragged
    // The finger rests in place for a moment before it is lifted.
    Seconds(0.2);
    Up(at - engine::Vector2{760, 0});
    Seconds(2);
    // Asserted and not merely expected, because the checks that follow all read the second mode.
    ASSERT_EQ(modes->FocusedElementIndex, 1);
    EXPECT_EQ(modes->FocusedMode()->Mode, ZorvatGameplay::SongMode::Normal);
    EXPECT_TRUE(modes->ModeElements[1]->Background->ActiveSelf());
    EXPECT_FALSE(modes->ModeElements[0]->Background->ActiveSelf());
    EXPECT_EQ(PrefController::CurrentSongID(), "NormalA");
    EXPECT_EQ(PrefController::CurrentSeasonID(), SeasonID::Winter);
    EXPECT_FLOAT_EQ(mode->PlayC->Alpha(), 1);
    EXPECT_TRUE(mode->PlayC->BlocksRaycasts());
    EXPECT_EQ(Preview(), ClipOf("NormalA"));

    // Reopening the store makes the values come from what was saved on disk, not from what the
    // running menus hold.
    Relaunch();
    EXPECT_EQ(PrefController::CurrentSongID(), "NormalA");
    EXPECT_EQ(PrefController::CurrentSeasonID(), SeasonID::Winter);
}

}  // namespace
