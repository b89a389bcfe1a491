// Pointer routing: the topmost element takes a finger, groups let it through or make controls
// inert, a drag past the threshold goes to the scroll view, and the game never sees what the UI took.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "tests/ui/ui_fixture.h"

namespace {

using namespace engine;
using zorvat::testing::UiFixture;

class PointerTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        input->EnableFingers();
        input->fingerDown.Add([this](const Finger& f) { gameDowns.push_back(f.index); });
        input->fingerUp.Add([this](const Finger& f) { gameUps.push_back(f.index); });
    }
    Button* CountedButton(const char* name, Vector2 position, int& clicks) {
        Button* b = UiFactory::CreateButton(name, Root(), position, {300, 120}, name);
        b->onClick.Add([&clicks] { ++clicks; });
        return b;
    }
    std::vector<int> gameDowns, gameUps;
};

TEST_F(PointerTest, TheTopmostElementTakesTheFingerAndTheGameNeverSeesIt) {
    int under = 0, over = 0;
    CountedButton("Under", {0, 0}, under);
    CountedButton("Over", {100, 0}, over);  // added later: drawn on top where they overlap
    Tap({960 + 100, 540});
    EXPECT_EQ(over, 1);
    EXPECT_EQ(under, 0);
    Tap({960 - 120, 540});  // only the lower one is there
    EXPECT_EQ(under, 1);
    EXPECT_TRUE(gameDowns.empty());
    EXPECT_TRUE(gameUps.empty());

    Tap({200, 200});  // nothing of the UI: the game's finger
    EXPECT_EQ(gameDowns.size(), 1u);
    EXPECT_EQ(gameUps.size(), 1u);
}

TEST_F(PointerTest, AGroupThatDoesNotBlockLetsTheFingerThroughAndAnInertOneStillConsumesIt) {
    int under = 0, over = 0;
    CountedButton("Under", {0, 0}, under);
    Button* top = CountedButton("Over", {0, 0}, over);
    auto* group = top->GetGameObject()->AddComponent<CanvasGroup>();
    group->SetBlocksRaycasts(false);
    Tap({960, 540});
    EXPECT_EQ(under, 1);
    EXPECT_EQ(over, 0);

    group->SetBlocksRaycasts(true);
    group->SetInteractable(false);
    Tap({960, 540});
    EXPECT_EQ(over, 0);  // inert, and it hides the one below
    EXPECT_EQ(under, 1);
    EXPECT_TRUE(gameDowns.empty());
    EXPECT_EQ(top->CurrentState(), Selectable::State::Disabled);

    // A graphic that is not a raycast target is not there for the pointer.
    group->SetInteractable(true);
    top->TargetGraphic()->SetRaycastTarget(false);
    Tap({960, 540});
    EXPECT_EQ(under, 2);
}

TEST_F(PointerTest, AClickNeedsTheFingerToLiftOverTheElementItWentDownOn) {
    int clicks = 0;
    Button* b = CountedButton("Button", {0, 0}, clicks);
    Down({960, 540});
    EXPECT_EQ(b->CurrentState(), Selectable::State::Pressed);
    EXPECT_EQ(b->TargetGraphic()->Tint(), b->Colors().pressed);
    Move({1500, 540});
    Up({1500, 540});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(b->CurrentState(), Selectable::State::Normal);
    EXPECT_EQ(b->TargetGraphic()->Tint(), b->Colors().normal);
    EXPECT_TRUE(gameDowns.empty());  // the finger stayed the UI's after it left the button
    EXPECT_TRUE(gameUps.empty());

    b->SetInteractable(false);
    Tap({960, 540});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(b->TargetGraphic()->Tint(), b->Colors().disabled);
}

TEST_F(PointerTest, TwoFingersPressTwoButtonsAtOnce) {
    int left = 0, right = 0;
    CountedButton("Left", {-400, 0}, left);
    CountedButton("Right", {400, 0}, right);
    Down({560, 540}, 1);
    Down({1360, 540}, 2);
    Up({560, 540}, 1);
    EXPECT_EQ(left, 1);
    EXPECT_EQ(right, 0);
    Up({1360, 540}, 2);
    EXPECT_EQ(right, 1);
}

TEST_F(PointerTest, InAScrollViewAShortMoveStillClicksAndAMovePastTheThresholdScrolls) {
    ScrollRect* scroll = UiFactory::CreateScrollView("Scroll", Root(), {0, 0}, {600, 600}, {576, 2000});
    scroll->SetHorizontal(false);
    int clicks = 0;
    Button* b = UiFactory::CreateButton("Item", scroll->Content(), {288, -100}, {400, 120}, "Item");
    b->GetRectTransform()->SetAnchors({0, 1}, {0, 1});
    b->onClick.Add([&] { ++clicks; });
    canvas->UpdateLayout();
    const Vector2 at = CentreOf(b->GetRectTransform());
    const float threshold = ui->DragThreshold();

    Down(at);
    Move(at + Vector2{0, threshold * 0.5f});
    Up(at + Vector2{0, threshold * 0.5f});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(scroll->Content()->AnchoredPosition().y, 0);

    Down(at);
    Move(at + Vector2{0, threshold * 2});
    EXPECT_TRUE(scroll->Dragging());
    EXPECT_EQ(b->CurrentState(), Selectable::State::Normal);  // the press ended when the drag began
    Move(at + Vector2{0, 300});
    // The content follows from where the drag began, without jumping by the threshold.
    EXPECT_NEAR(scroll->Content()->AnchoredPosition().y, 300 - threshold * 2, 0.01f);
    Up(at + Vector2{0, 300});
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(scroll->Dragging());
    EXPECT_TRUE(gameDowns.empty());
}

TEST_F(PointerTest, AMaskHidesItsContentFromThePointerOutsideIt) {
    ScrollRect* scroll = UiFactory::CreateScrollView("Scroll", Root(), {0, 0}, {600, 300}, {576, 2000});
    int clicks = 0;
    // Below the viewport's bottom edge: drawn cut away, and not pressable there.
    Button* b = UiFactory::CreateButton("Hidden", scroll->Content(), {288, -500}, {400, 120}, "Hidden");
    b->GetRectTransform()->SetAnchors({0, 1}, {0, 1});
    b->onClick.Add([&] { ++clicks; });
    canvas->UpdateLayout();
    Tap(CentreOf(b->GetRectTransform()));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(gameDowns.size(), 1u);  // nothing of the UI is there
}

}  // namespace
