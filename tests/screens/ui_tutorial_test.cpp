// The tutorial overlay: the halves mirrored by the control side, the hand-over button hidden
// until the show animation has finished, the player's input off until the hand-over, and the
// end point asked for five seconds after it.
#include "game/screens/ui_tutorial.h"

#include <gtest/gtest.h>

#include "content/player/input_canvas.h"
#include "game/core/event_system_helper.h"
#include "game/player/ui_input_canvas.h"
#include "game/prefs/pref_controller.h"
#include "game/run/tutorial_controller.h"
#include "tests/screens/menu_screens_fixture.h"

namespace {

using namespace engine;
using namespace ZorvatGameplay;
using UISystem::GameUI;

// Opens the overlay over a built input canvas and a tutorial controller, and follows it from the
// moving hands to the end point. Tapping HideAll switches the input on and starts the wait, after
// which ShowEndPointTutorial reaches both the listener here and the controller that activates the
// end point. The listener is a plain function, so its count lives outside the fixture and SetUp
// sets it back to zero for each test.
int endPointAsked = 0;
void CountEndPoint(const EventPayload&) {
    ++endPointAsked;
}

class UITutorialTest : public zorvat::testing::MenuScreensTest {
protected:
    void SetUp() override {
        MenuScreensTest::SetUp();
        PrefController::InitPref();
        endPointAsked = 0;
        EventSystemHelper::StartListening(EventSystemHelper::ShowEndPointTutorial, &CountEndPoint);
        controls = content::BuildInputCanvas();
        endPoint = GameObject::Create("End Point");
        // Starts inactive, so finding it active later means that the controller has shown it.
        endPoint->SetActive(false);
        GameObject::Create("Tutorial Controller")->AddComponent<TutorialController>()->EndPointGameplay =
            endPoint;
        Frame();
    }
    UITutorial* OpenTutorial() {
        // Lets a test open the overlay more than once without starting the controller a second
        // time.
        if (!controllerObject) StartController();
        UISystem::UIController::ShowUI(GameUI::Tutorial, true);
        Frame();
        return dynamic_cast<UITutorial*>(UISystem::UIController::LoadedUI.at("Tutorial").Get());
    }
    static bool OnTheRight(const Ref<RectTransform>& rect) {
        // Both anchors at 1 pin the rect to the right edge without stretching it, which also makes
        // SizeDelta().x its plain width.
        return rect->AnchorMin().x == 1 && rect->AnchorMax().x == 1;
    }
    static bool OnTheLeft(const Ref<RectTransform>& rect) {
        return rect->AnchorMin().x == 0 && rect->AnchorMax().x == 0;
    }
    UIInputCanvas* controls = nullptr;
    GameObject* endPoint = nullptr;
};

TEST_F(UITutorialTest, TheHalvesFollowTheControlSide) {
    // The side changes between two showings in one session, so the halves must follow the
    // preference at each showing.
    for (const bool left : {true, false}) {
        SCOPED_TRACE(left);
        PrefController::LeftControl(left);
        UITutorial* tutorial = OpenTutorial();
        EXPECT_EQ(OnTheLeft(tutorial->SideMove), left);
        EXPECT_EQ(OnTheRight(tutorial->SideMove), !left);
        EXPECT_EQ(OnTheLeft(tutorial->SideDash), !left);
        EXPECT_EQ(OnTheRight(tutorial->SideDash), left);
        EXPECT_FLOAT_EQ(tutorial->SideMove->SizeDelta().x, UITutorial::kSideWidth);
        UISystem::UIController::HideUI(true);
        // Lets the hiding finish before the next round shows the overlay again.
        Seconds(1);
    }
}

TEST_F(UITutorialTest, HideAllWaitsForTheShowAnimationThenHandsOverAndAsksForTheEndPoint) {
    UITutorial* tutorial = OpenTutorial();
    EXPECT_FALSE(controls->InputJoystick->EnableTouch()) << "no input while the hands show";
    EXPECT_FALSE(input->ActionsEnabled());
    // The hands move.
    const Vector2 hand = tutorial->HandMove->AnchoredPosition();
    Seconds(0.25f);
    // The hand travels on a circle: its distance from the anchor point stays kHandRadius while its
    // x changes.
    EXPECT_NEAR((tutorial->HandMove->AnchoredPosition()).Length(), UITutorial::kHandRadius, 0.01f);
    EXPECT_NE(tutorial->HandMove->AnchoredPosition().x, hand.x);

    // A tap during the show animation reaches nothing.
    EXPECT_FALSE(tutorial->HideAll->GetGameObject()->ActiveSelf());
    // The same point is tapped again once the animation has ended, and then it hands over, so only
    // the timing differs.
    Tap({960, 540});
    EXPECT_FALSE(controls->InputJoystick->EnableTouch());
    Seconds(1);
    ASSERT_TRUE(tutorial->HideAll->GetGameObject()->ActiveSelf()) << "shown once the animation ended";

    Tap({960, 540});
    EXPECT_FALSE(tutorial->HideAll->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(controls->InputJoystick->EnableTouch());
    EXPECT_TRUE(input->ActionsEnabled());
    const Vector2 stopped = tutorial->HandMove->AnchoredPosition();
    // The two waits bracket the five seconds: nothing is asked for at 4.8 s, and exactly one
    // request has come by 5.1 s.
    Seconds(4.8f);
    EXPECT_EQ(tutorial->HandMove->AnchoredPosition().x, stopped.x) << "the hands stop where they are";
    EXPECT_EQ(endPointAsked, 0);
    EXPECT_FALSE(tutorial->TutorialText->ActiveSelf());
    EXPECT_FALSE(endPoint->ActiveSelf());
    Seconds(0.3f);
    EXPECT_EQ(endPointAsked, 1);
    EXPECT_TRUE(tutorial->TutorialText->ActiveSelf());
    EXPECT_TRUE(endPoint->ActiveSelf()) << "the tutorial controller shows the end point";
}

}  // namespace
