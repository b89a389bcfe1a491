// The shop: unlock steps counted per item and stored, Use and Used as the carousel moves, the
// wheel that only ever wins a locked item (gliding straight to it with reduced motion), its click
// throttle, and the wheel disabled once a page has nothing left to win.
#include "game/screens/ui_shop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "engine/core/random.h"
#include "game/prefs/accessibility_pref.h"
#include "game/prefs/pref_controller.h"
#include "tests/screens/menu_screens_fixture.h"

namespace {

using namespace engine;
using namespace ZorvatGameplay;
using UISystem::GameUI;

// Plays the shop through presses, drags and simulated adverts, then reads back its labels, its
// buttons, the stored item states and the recorded statistics events. A list index, an item id and
// the enum value are the same number, with 0 for None, so the focused index can be cast straight
// to a HeadID. Tests unlock items by writing to ShopData, before or after the shop is opened, and
// equip them through PrefController. Animations and delays need frames to pass, so a wait stands
// between an action and the check of its result.
class UIShopTest : public zorvat::testing::MenuScreensTest {
protected:
    UIShop* OpenShop() { return Open<UIShop>(GameUI::Shop, true); }
    static bool Shown(const Ref<UISystem::ButtonEffect>& button) {
        // Asks for the whole hierarchy, so a button under a hidden parent also counts as not
        // shown.
        return button->GetGameObject()->ActiveInHierarchy();
    }
    static std::string Label(const Ref<Text>& text) { return text->GetText(); }
    int Count(const std::string& event) const {
        // Kept in a local so that begin and end below belong to the same container.
        const auto names = analytics->Names();
        return static_cast<int>(std::count(names.begin(), names.end(), event));
    }
    // Glides the head list to an element and lets it settle.
    void FocusHead(UIShop* shop, int index) {
        shop->HeadScroll->SnapSlowly(index);
        Seconds(0.5f);
    }
};

TEST_F(UIShopTest, ThreeAdvertsCountOneStepEachAndTheThirdUnlocksTheItem) {
    UIShop* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    FocusHead(shop, 3);
    // The label gives the adverts already watched, so round i starts at i of 3. There is no 3/3
    // label: the third reward replaces the unlock button with Use.
    const struct { const char* label; } steps[] = {{"Watch 0/3"}, {"Watch 1/3"}, {"Watch 2/3"}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(Shown(shop->AdsUnlockButton));
        EXPECT_FALSE(Shown(shop->UseButton));
        EXPECT_EQ(Label(shop->TextAdsUnlock), steps[i].label);
        Press(shop->AdsUnlockButton->GetRectTransform());
        ASSERT_EQ(sdk->shows, i + 1) << "the button asks for an advert";
        WatchToTheEnd();
    }
    EXPECT_FALSE(Shown(shop->AdsUnlockButton));
    EXPECT_TRUE(Shown(shop->UseButton));
    EXPECT_TRUE(shop->UseButton->IsInteractable());
    EXPECT_EQ(Label(shop->TextUse), "Use");
    EXPECT_TRUE(ShopData::Instance()->HeadItem(HeadID::Head3)->Unlocked->GetT());
    // Each reward sends one event, and the one that unlocks the item counts like the two before
    // it.
    EXPECT_EQ(Count("reward_unlock_items"), 3);
    EXPECT_EQ(PrefController::SelectedHeadID(), HeadID::None) << "unlocking does not equip";
}

TEST_F(UIShopTest, AnAdvertClosedEarlyOrNotReadyCountsNothing) {
    UIShop* shop = OpenShop();
    FocusHead(shop, 2);
    Press(shop->AdsUnlockButton->GetRectTransform());
    // The early close uses the advert up without a reward. The next press therefore finds none to
    // show, and shows stays at 1.
    sdk->Closed();  // no reward
    Frame();
    EXPECT_EQ(Label(shop->TextAdsUnlock), "Watch 0/3");
    Press(shop->AdsUnlockButton->GetRectTransform());  // none loaded yet
    EXPECT_EQ(sdk->shows, 1);
    // GetT1 is the number of adverts watched towards the item, while GetT tells whether it is
    // unlocked.
    EXPECT_EQ(ShopData::Instance()->HeadItem(HeadID::Head2)->Unlocked->GetT1(), 0);
    EXPECT_EQ(Count("reward_unlock_items"), 0);
}

TEST_F(UIShopTest, UseShowsUsedAndMovingTheCarouselShowsUseAgain) {
    // Unlocked up front, so the test reaches the Use button without any advert.
    ShopData::Instance()->HeadItem(HeadID::Head1)->SetUnlocked();
    UIShop* shop = OpenShop();
    EXPECT_EQ(Label(shop->TextUse), "Used") << "None is equipped";
    EXPECT_FALSE(shop->UseButton->IsInteractable());
    FocusHead(shop, 1);
    EXPECT_EQ(Label(shop->TextUse), "Use");
    Press(shop->UseButton->GetRectTransform());
    EXPECT_EQ(PrefController::SelectedHeadID(), HeadID::Head1);
    EXPECT_EQ(Label(shop->TextUse), "Used");
    EXPECT_FALSE(shop->UseButton->IsInteractable());

    // A finger drags the list one element back (to None), then the glide returns to Head1.
    const Vector2 centre = Centre(shop->HeadScroll->CenterElement.Get());
    Down(centre);
    // Ten moves of 26 add up to 260. The finger then rests for 0.3 s and lifts at that same spot,
    // so the release adds no movement of its own.
    for (int i = 1; i <= 10; ++i) Move(centre + Vector2{26.0f * static_cast<float>(i), 0});
    Seconds(0.3f);
    Up(centre + Vector2{260, 0});
    Seconds(1.5f);
    ASSERT_EQ(shop->HeadScroll->FocusedElementIndex, 0);
    // Head1 is the equipped head by now, so None, which read Used when the shop opened, has to
    // offer Use.
    EXPECT_EQ(Label(shop->TextUse), "Use");
    EXPECT_TRUE(shop->UseButton->IsInteractable());
    FocusHead(shop, 1);
    EXPECT_EQ(Label(shop->TextUse), "Used");
    FocusHead(shop, 4);
    EXPECT_TRUE(Shown(shop->AdsUnlockButton)) << "a locked item offers the advert instead";
    EXPECT_EQ(Label(shop->TextAdsUnlock), "Watch 0/3");
}

TEST_F(UIShopTest, TheWheelOnlyEverWinsALockedItemOfThePage) {
    UIShop* shop = OpenShop();
    // Three heads stay locked; each spin must win one of them and nothing else.
    std::set<int> locked = {2, 7, 11};
    // Starts at 1 because 0 is None. With all but three heads unlocked, a draw over the whole list
    // could land on an item the player already has.
    for (int id = 1; id < kShopItemCount; ++id)
        if (!locked.contains(id)) ShopData::Instance()->HeadItem(static_cast<HeadID>(id))->SetUnlocked();
    for (int spin = 0; spin < 3; ++spin) {
        SCOPED_TRACE(spin);
        Seconds(1.6f);  // past DelayWheel
        Press(shop->AdsWheelButton->GetRectTransform());
        ASSERT_EQ(sdk->shows, spin + 1);
        WatchToTheEnd();
        Seconds(5.2f);  // the spin
        // The wheel stops with its prize in the centre, so the focused index tells which item was
        // won.
        const int won = shop->HeadScroll->FocusedElementIndex;
        EXPECT_TRUE(locked.contains(won)) << "won " << won;
        EXPECT_TRUE(ShopData::Instance()->HeadItem(static_cast<HeadID>(won))->Unlocked->GetT());
        EXPECT_EQ(Label(shop->TextUse), "Use") << "won, not equipped";
        // The winner leaves the set, so winning it again fails the next round. If 7 comes first,
        // {2, 11} remain, and the third spin has a single possible result.
        locked.erase(won);
        // The heads still in the set must be locked as before: one spin unlocks one item.
        for (int id : locked)
            EXPECT_FALSE(ShopData::Instance()->HeadItem(static_cast<HeadID>(id))->Unlocked->GetT());
    }
    EXPECT_EQ(Count("reward_wheel"), 3);
    // The button follows the page on show, so an exhausted head page disables it and the switch to
    // the wings enables it again.
    EXPECT_FALSE(shop->AdsWheelButton->IsInteractable()) << "nothing left to win on the head page";
    // The wing page still has everything to win.
    Press(shop->WingToggle->GetRectTransform());
    EXPECT_FALSE(shop->IsInHeadPage());
    EXPECT_TRUE(shop->AdsWheelButton->IsInteractable());
}

TEST_F(UIShopTest, WithReducedMotionTheWheelGlidesStraightToTheItemItWins) {
    AccessibilityPref::ReducedMotion(true);
    UIShop* shop = OpenShop();
    // Head 9 is the one item left to win, so the result does not depend on the random draw.
    for (int id = 1; id < kShopItemCount; ++id)
        if (id != 9) ShopData::Instance()->HeadItem(static_cast<HeadID>(id))->SetUnlocked();
    Seconds(1.6f);  // past DelayWheel
    // Read before the press, as the resting position from which the path is measured.
    const float from = shop->HeadScroll->Content->AnchoredPosition().x;
    Press(shop->AdsWheelButton->GetRectTransform());
    WatchToTheEnd();
    std::vector<float> path;
    // One sample per frame, so a full turn or a step back shows up in the path even if the end
    // position is right.
    for (int frame = 0; frame < 60; ++frame) {
        Frame();
        path.push_back(shop->HeadScroll->Content->AnchoredPosition().x);
    }
    EXPECT_EQ(shop->HeadScroll->FocusedElementIndex, 9) << "at the item within half a second, not 5 s";
    EXPECT_FALSE(shop->HeadScroll->Snapping);
    // No turns: the list moves one way, from where it stood to where it stops.
    const float to = path.back();
    EXPECT_NE(to, from);
    for (std::size_t i = 1; i < path.size(); ++i) {
        // The distance from the start may neither shrink between frames nor exceed the final
        // distance, give or take 0.01. From 0 to -900, the samples -300, -700, -900 pass; -300
        // followed by -250 breaks the first check and -950 the second. Absolute values make this
        // work for either direction.
        EXPECT_GE(std::fabs(path[i] - from), std::fabs(path[i - 1] - from) - 0.01f) << i;
        EXPECT_LE(std::fabs(path[i] - from), std::fabs(to - from) + 0.01f) << i;
    }
    EXPECT_TRUE(ShopData::Instance()->HeadItem(HeadID::Head9)->Unlocked->GetT());
}

TEST_F(UIShopTest, TwoWheelClicksWithinTheDelayAskForOneAdvert) {
    UIShop* shop = OpenShop();
    // The second tap comes 0.4 s after the first and must fall inside the delay, so a shorter
    // delay would make the test meaningless.
    ASSERT_GT(shop->DelayWheel, 0.5f);
    // Waits the delay out once after opening, so that the first tap is sure to count.
    Seconds(shop->DelayWheel);
    Tap(Centre(shop->AdsWheelButton->GetRectTransform()));
    sdk->ready = true;  // another advert would be there to show
    Seconds(0.4f);
    Tap(Centre(shop->AdsWheelButton->GetRectTransform()));
    EXPECT_EQ(sdk->shows, 1);
    Seconds(shop->DelayWheel);
    Tap(Centre(shop->AdsWheelButton->GetRectTransform()));
    EXPECT_EQ(sdk->shows, 2);
}

TEST_F(UIShopTest, AdvertsWatchedTowardsAnItemSurviveARestart) {
    UIShop* shop = OpenShop();
    FocusHead(shop, 5);
    for (int i = 0; i < 2; ++i) {
        Press(shop->AdsUnlockButton->GetRectTransform());
        WatchToTheEnd();
    }
    EXPECT_EQ(Label(shop->TextAdsUnlock), "Watch 2/3");
    // The screen is opened and its pointer fetched anew after the restart, so the 2 has to come
    // from storage. One more advert then completes the three across both launches.
    Relaunch();
    shop = OpenShop();
    FocusHead(shop, 5);
    EXPECT_EQ(Label(shop->TextAdsUnlock), "Watch 2/3");
    Press(shop->AdsUnlockButton->GetRectTransform());
    WatchToTheEnd();
    EXPECT_EQ(Label(shop->TextUse), "Use");
}

TEST_F(UIShopTest, EachShowingSnapsToTheEquippedItemsAndThePreviewWearsThem) {
    ShopData::Instance()->HeadItem(HeadID::Head6)->SetUnlocked();
    ShopData::Instance()->WingItem(WingID::Wing2)->SetUnlocked();
    // Equipped before the shop opens, because the lists snap to the equipped items when it is
    // shown.
    PrefController::SelectedHeadID(HeadID::Head6);
    PrefController::SelectedWingID(WingID::Wing2);
    UIShop* shop = OpenShop();
    EXPECT_EQ(shop->HeadScroll->FocusedElementIndex, 6);
    EXPECT_EQ(shop->WingScroll->FocusedElementIndex, 2);
    // Each index is checked, not just 6 and 2, so a second hat or wing left on the preview fails
    // as well.
    for (int i = 1; i < kShopItemCount; ++i) {
        EXPECT_EQ(shop->PlayerDemo->Hats[static_cast<std::size_t>(i)]->ActiveSelf(), i == 6);
        EXPECT_EQ(shop->PlayerDemo->Wings[static_cast<std::size_t>(i)]->ActiveSelf(), i == 2);
    }
    EXPECT_EQ(Label(shop->TextUse), "Used");
    int shownBackgrounds = 0;
    // Counted rather than named: whichever background is chosen, exactly one may show.
    for (const auto& background : shop->Backgrounds) shownBackgrounds += background->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(shownBackgrounds, 1);
    // The back key closes the shop and shows the home screen again.
    Key(Key::Escape);
    Seconds(0.5f);
    EXPECT_FALSE(shop->IsShow);
    EXPECT_EQ(UISystem::UIController::StackUI.size(), 1u);
}

}  // namespace
