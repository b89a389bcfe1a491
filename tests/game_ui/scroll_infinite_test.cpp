// The endless carousels: wrap-around both ways, the focus and the pull into the centre, the
// glide and the spin to a chosen element, the scale and fade by distance, the visible set, and
// the start, end and focus reports.
#include "game/ui/scroll_infinite_lists.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "engine/anim/tween_engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "game/screens/ui_shop_scroll.h"
#include "tests/ui/ui_fixture.h"

namespace {

using namespace engine;
using namespace UISystem;
using zorvat::testing::UiFixture;

constexpr float kElement = 200, kSpacing = 20, kStep = kElement + kSpacing;

class ScrollInfiniteTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        engine.AddSubsystem(std::make_unique<TweenEngine>());
    }

    // A view of 600 × 600 at the canvas centre holding `children` elements; the content is a
    // zero-size rectangle in the middle, so that the start edge of the elements is the centre.
    // The wrap margin (300 + 200 · N / 4 + 20 · N) is about half a list of 8.
    template <class List>
    List* Make(int children, bool vertical, bool inertia = true) {
        GameObject* view = GameObject::Create<RectTransform>("Carousel", Root());
        view->SetActive(false);  // set up before it wakes
        auto* viewRect = static_cast<RectTransform*>(view->GetTransform());
        viewRect->SetSizeDelta({600, 600});
        view->AddComponent<Image>()->SetColor({0, 0, 0, 0.2f});
        scroll = view->AddComponent<ScrollRect>();
        scroll->SetMovement(ScrollRect::MovementType::Unrestricted);
        scroll->SetHorizontal(!vertical);
        scroll->SetVertical(vertical);
        scroll->SetInertia(inertia);
        content = UiFactory::CreateRect("Content", viewRect, {0, 0}, {0, 0});
        scroll->SetContent(content);
        for (int i = 0; i < children; ++i)
            UiFactory::CreateImage("Element " + std::to_string(i), content, {0, 0}, {50, 50});
        RectTransform* centre = UiFactory::CreateRect("Centre", viewRect, {0, 0}, {kElement, kElement});
        List* list = view->AddComponent<List>();
        list->ScrollRect = scroll;
        list->Content = content;
        list->CenterElement = centre;
        list->ElementMinScale = {0.1f, 0.1f};
        list->ElementMinAlpha = 0.05f;
        list->TimeMultiplier = 1;
        list->CheckInfiniteMultiplier = 4;
        list->ElementShowCount = 3;
        list->Spacing = static_cast<int>(kSpacing);
        list->AutoLogging = false;
        view->SetActive(true);
        return list;
    }
    float ContentAt(bool vertical = false) const {
        return vertical ? content->AnchoredPosition().y : content->AnchoredPosition().x;
    }
    void SetContent(float x) { content->SetAnchoredPosition({x, 0}); }
    void Seconds(float s) { Frame(static_cast<int>(std::lround(s * 120))); }

    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(ScrollInfiniteTest, ChildrenAreCopiedUntilTwiceTheShownCountAndLaidOutFromTheCentre) {
    auto* list = Make<ScrollInfiniteHorizontal>(3, false);
    ASSERT_TRUE(list->Initialized);
    ASSERT_EQ(list->ElementCount(), 6);
    EXPECT_EQ(content->GetGameObject()->GetChild(3)->Name(), "Element 0(Clone)");
    for (int i = 0; i < 6; ++i) {
        EXPECT_FLOAT_EQ(list->RectElements[i]->AnchoredPosition().x, i * kStep);
        EXPECT_EQ(list->RectElements[i]->SizeDelta(), (Vector2{kElement, kElement}));
        EXPECT_NE(list->CanvasElements[i].Get(), nullptr);  // a group was added
    }
    EXPECT_FLOAT_EQ(list->ElementShrinkage.x, 20.0f / 600);
    EXPECT_EQ(list->FocusedElementIndex, 0);
    // A bound list makes no copies and waits for its screen.
    auto* modes = Make<UIModeScrollMode>(3, false);
    EXPECT_FALSE(modes->Initialized);
    modes->Initialize();
    EXPECT_EQ(modes->ElementCount(), 3);
}

TEST_F(ScrollInfiniteTest, TheCentreGrowsAndBrightensItsNeighboursShrinkAndFadeByDistance) {
    auto* list = Make<ScrollInfiniteHorizontal>(8, false);
    Frame(3);  // the elements past the margin on the right have wrapped round to the left
    const float s = 20.0f / 600;
    for (int i : {0, 1, 2, 6, 7}) {
        const float d = static_cast<float>(i > 4 ? 8 - i : i) * kStep;
        SCOPED_TRACE(i);
        EXPECT_NEAR(list->Distances()[i], d, 1e-3f);
        EXPECT_NEAR(list->RectElements[i]->LocalScale().x, std::max(0.1f, 1 / (d * s + 1)), 1e-4f);
        EXPECT_NEAR(list->CanvasElements[i]->Alpha(), std::max(0.05f, 1 / (3 * d * s + 1)), 1e-4f);
    }
    EXPECT_FLOAT_EQ(list->RectElements[0]->LocalScale().x, 1);
    EXPECT_FLOAT_EQ(list->CanvasElements[0]->Alpha(), 1);
    // The visible set: the focused element and two on each side, the rest switched off.
    const bool shown[] = {true, true, true, false, false, false, true, true};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(list->GOElements[i]->ActiveSelf(), shown[i]) << i;
}

TEST_F(ScrollInfiniteTest, ElementsWrapAroundInBothDirectionsAndTheIndexUnderTheCentreFollows) {
    for (float direction : {-1.0f, 1.0f}) {
        SCOPED_TRACE(direction);
        auto* list = Make<ScrollInfiniteHorizontal>(8, false);
        // Drift the content a list and a half one way, half an element per frame.
        for (int f = 0; f < 24; ++f) {
            SetContent(ContentAt() + direction * kStep * 0.5f);
            Frame();
        }
        EXPECT_GT(std::fabs(ContentAt()), 8 * kStep) << "travelled past a whole list";
        // The element in the centre is the one a whole wheel of 8 would show there, and its
        // neighbours lie one step apart on both sides.
        const int focused = list->FocusedElementIndex;
        const float at = list->RectElements[focused]->AnchoredPosition().x;
        EXPECT_LE(std::fabs(at + ContentAt()), kStep / 2 + 1e-3f);
        EXPECT_EQ(((static_cast<int>(std::lround(at / kStep)) % 8) + 8) % 8, focused);
        for (int j : {-2, -1, 1, 2})
            EXPECT_NEAR(list->RectElements[(focused + j + 8) % 8]->AnchoredPosition().x, at + j * kStep,
                        1e-3f)
                << j;
        // Children stay in the order of their places.
        GameObject* c = content->GetGameObject();
        for (int i = 1; i < c->ChildCount(); ++i)
            EXPECT_LT(static_cast<RectTransform*>(c->GetChild(i - 1)->GetTransform())->AnchoredPosition().x,
                      static_cast<RectTransform*>(c->GetChild(i)->GetTransform())->AnchoredPosition().x);
        list->GetGameObject()->SetActive(false);
    }
}

TEST_F(ScrollInfiniteTest, TheFocusIsTheNearestElementAndTheHigherIndexWinsATie) {
    auto* list = Make<ScrollInfiniteHorizontal>(8, false);
    std::vector<int> reports;
    list->OnFocusedChanged.Add([&](int i) { reports.push_back(i); });
    Frame();
    // The content put part of the way from one element to the next.
    struct Case {
        int from, to;
        float part;
        int focus;
    } cases[] = {{1, 2, 0.5f, 2},  // a tie: the higher index
                 {2, 3, 0.49f, 2},
                 {2, 3, 0.51f, 3},
                 {1, 0, 0.51f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " to " << c.to << " at " << c.part);
        scroll->onPointerDown.Invoke(0);  // held, so that nothing pulls
        const float a = list->RectElements[c.from]->AnchoredPosition().x;
        const float b = list->RectElements[c.to]->AnchoredPosition().x;
        SetContent(-(a + (b - a) * c.part));
        Frame(2);
        EXPECT_EQ(list->FocusedElementIndex, c.focus);
        EXPECT_EQ(reports.back(), c.focus);
    }
    // Only the focused element takes touches.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(list->CanvasElements[i]->BlocksRaycasts(), i == 0) << i;
    // Let go between 2 and 3, nearer 3: the list is pulled until 3 sits in the centre.
    const float at3 = list->RectElements[3]->AnchoredPosition().x;
    SetContent(-at3 + 80);
    Frame();
    scroll->onPointerUp.Invoke(0);
    Seconds(2);
    EXPECT_EQ(list->FocusedElementIndex, 3);
    EXPECT_NEAR(ContentAt(), -at3, 0.5f);
}

TEST_F(ScrollInfiniteTest, AFingerDragsTheListAndTheReleasePullsTheNearestElementIn) {
    auto* list = Make<ScrollInfiniteHorizontal>(8, false, false);
    std::vector<std::string> events;
    list->OnStartScroll.Add([&] { events.push_back("start"); });
    list->OnEndScroll.Add([&] { events.push_back("end"); });
    list->OnFocusedChanged.Add([&](int i) { events.push_back("focus " + std::to_string(i)); });
    Frame();
    Down({960, 540});
    for (int i = 1; i <= 10; ++i) Move({960 - 50.0f * i, 540});  // 1.3 elements to the left
    const float dragged = ContentAt();
    Frame(30);
    EXPECT_FLOAT_EQ(ContentAt(), dragged) << "held: nothing pulls";
    Up({460, 540});
    Seconds(2);
    EXPECT_EQ(list->FocusedElementIndex, 2);
    EXPECT_NEAR(ContentAt(), -2 * kStep, 0.5f);
    // Without inertia every change counts as moving and never fast: the end comes at the first
    // change after the release.
    ASSERT_GE(events.size(), 4u);
    EXPECT_EQ(events.front(), "start");
    EXPECT_EQ(std::count(events.begin(), events.end(), "start"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "end"), 1);
    EXPECT_EQ(events.back(), "end");
    EXPECT_NE(std::find(events.begin(), events.end(), "focus 2"), events.end());
}

TEST_F(ScrollInfiniteTest, AFastFlingMovesTheFocusSilentlyAndReportsOnceSlow) {
    auto* list = Make<ScrollInfiniteHorizontal>(8, false);
    std::vector<int> reports;
    list->OnFocusedChanged.Add([&](int i) { reports.push_back(i); });
    Frame();
    scroll->SetVelocity({-30000, 0});  // about an element a frame
    Frame(3);
    ASSERT_GE(std::fabs(scroll->Velocity().x), 100);
    EXPECT_NE(list->FocusedElementIndex, 0);
    EXPECT_TRUE(reports.empty());
    scroll->SetVelocity({});
    Frame(3);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], list->FocusedElementIndex);
}

TEST_F(ScrollInfiniteTest, GlidesStepAndWrapAtTheEnds) {
    auto* list = Make<ScrollInfiniteHorizontal>(6, false);
    Frame();
    list->SnapBackward();  // from 0 to the last
    EXPECT_TRUE(list->Snapping);
    Seconds(0.5f);
    EXPECT_FALSE(list->Snapping);
    EXPECT_EQ(list->FocusedElementIndex, 5);
    EXPECT_NEAR(list->Distances()[5], 0, 0.5f);
    list->SnapForward();  // from the last to 0
    Seconds(0.5f);
    EXPECT_EQ(list->FocusedElementIndex, 0);
    list->SnapSlowly(3);
    Seconds(0.1f);
    EXPECT_FALSE(list->CanvasGroup);  // no group of its own: nothing to block
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(list->GOElements[i]->ActiveSelf()) << "all on while snapping";
    Seconds(0.4f);
    EXPECT_EQ(list->FocusedElementIndex, 3);
    list->Snap(1);  // at once
    EXPECT_EQ(list->FocusedElementIndex, 1);
    EXPECT_FLOAT_EQ(ContentAt(), -list->RectElements[1]->AnchoredPosition().x);
}

TEST_F(ScrollInfiniteTest, TheSpinLandsOnTheChosenElementFromEveryStart) {
    auto* list = Make<ScrollInfiniteHorizontal>(6, false);
    GameObject* blocker = GameObject::Create<RectTransform>("Group", Root());
    list->CanvasGroup = blocker->AddComponent<CanvasGroup>();
    std::vector<int> reports;
    list->OnFocusedChanged.Add([&](int i) { reports.push_back(i); });
    Frame();
    for (int start = 0; start < 6; ++start) {
        const int target = (start * 5 + 2) % 6;
        SCOPED_TRACE(testing::Message() << start << " to " << target);
        list->Snap(start);
        Frame();
        reports.clear();
        list->SnapWheel(target);
        Seconds(2.5f);
        EXPECT_FALSE(list->CanvasGroup->BlocksRaycasts()) << "no touches while it spins";
        Seconds(2.6f);
        EXPECT_TRUE(list->CanvasGroup->BlocksRaycasts());
        EXPECT_EQ(list->FocusedElementIndex, target);
        EXPECT_NEAR(list->Distances()[target], 0, 0.5f);
        ASSERT_FALSE(reports.empty());
        EXPECT_EQ(reports.back(), target);
    }
}

TEST_F(ScrollInfiniteTest, TheShopListsEndTheirSnapsOnTheFocusAndReportTheFocusInPairs) {
    auto* heads = Make<ZorvatGameplay::UIShopScrollHead>(6, false);
    heads->Initialize();
    std::vector<std::pair<int, int>> reports;
    heads->OnFocusedChanged.Add([&](int now, int before) { reports.push_back({now, before}); });
    bool endedOnFocus = false;
    heads->OnEndScroll.Add([&] { endedOnFocus = !reports.empty() && reports.back().first == 4; });
    Frame();
    heads->SnapSlowly(4);
    Seconds(0.5f);
    EXPECT_TRUE(endedOnFocus) << "the focus is reported before the end";
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.front(), (std::pair<int, int>{4, 0}));
    heads->SnapWheel(1);
    Seconds(5.1f);
    EXPECT_EQ(reports.back(), (std::pair<int, int>{1, 4}));
    EXPECT_NEAR(heads->Distances()[1], 0, 0.5f);
}

TEST_F(ScrollInfiniteTest, TheVerticalListRunsDownwardsWrapsAndReportsItsFirstFocusOnce) {
    auto* list = Make<ScrollInfiniteVertical>(3, true);
    std::vector<int> reports;
    list->OnFocusedChanged.Add([&](int i) { reports.push_back(i); });
    Frame();
    EXPECT_EQ(reports, std::vector<int>{0});
    ASSERT_EQ(list->ElementCount(), 6);
    EXPECT_FLOAT_EQ(list->RectElements[2]->AnchoredPosition().y, -2 * kStep);
    // Upwards content brings the later elements into the centre, and the list wraps.
    for (int f = 0; f < 40; ++f) {
        content->SetAnchoredPosition({0, ContentAt(true) + kStep * 0.5f});
        Frame();
    }
    const int focused = list->FocusedElementIndex;
    EXPECT_LE(std::fabs(list->RectElements[focused]->AnchoredPosition().y + ContentAt(true)),
              kStep / 2 + 1e-3f);
    EXPECT_GT(ContentAt(true), 6 * kStep) << "past a whole list";
    const int below = (focused + 1) % 6;
    EXPECT_NEAR(list->RectElements[below]->AnchoredPosition().y,
                list->RectElements[focused]->AnchoredPosition().y - kStep, 1e-3f);
    // Its spin stops part-way into an element and leaves the focus to the detection.
    list->SnapWheel(2);
    Seconds(3.1f);
    EXPECT_FALSE(list->Snapping);
}

TEST_F(ScrollInfiniteTest, TheReusableListsLogTheirReports) {
    LogCapture log;
    auto* list = Make<ScrollInfiniteHorizontal>(6, false);
    list->AutoLogging = true;  // set after the creation step, so only the focus report logs
    Frame();
    list->Snap(2);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Focused element 2"));
}

}  // namespace
