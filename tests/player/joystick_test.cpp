// The floating touch joystick driven by fingers, and the avatar following what it reports.
#include "game/player/ui_input_joystick.h"
#include "tests/player/player_fixture.h"

namespace player_test {
namespace {

// Drives a joystick assembled by hand, without the canvas content, and records what it sends
// through MovementAction. Fingers go in through the input subsystem with one frame run after each
// event, and the tests then compare the reported vectors with the owned finger and the places of
// base and knob. One test also spawns the avatar, to follow a vector from the finger to its
// velocity. The listener is added in the constructor and has to be removed in the destructor.
class Joystick : public PlayerTest {
protected:
    Joystick() {
        GameObject* canvas = GameObject::Create<RectTransform>("Input Canvas");
        GameObject* object = GameObject::Create<RectTransform>("Joystick", canvas->GetTransform());
        // The object stays inactive until the size and both rects are assigned, so that whatever
        // runs on activation finds them set.
        object->SetActive(false);
        joystick = object->AddComponent<UIInputJoystick>();
        joystick->JoystickSize = {300, 300};
        GameObject* base = GameObject::Create<RectTransform>("Base", object->GetTransform());
        GameObject* knob = GameObject::Create<RectTransform>("Knob", base->GetTransform());
        joystick->JoystickRect = static_cast<RectTransform*>(base->GetTransform());
        joystick->KnobRect = static_cast<RectTransform*>(knob->GetTransform());
        object->SetActive(true);
        reports = UIInputJoystick::MovementAction.Add([this](Vector2 v) { reported.push_back(v); });
    }
    // MovementAction belongs to the class and outlives this fixture, while the listener captures
    // this; left in place, it would write to a destroyed vector in the next test.
    ~Joystick() override { UIInputJoystick::MovementAction.Remove(reports); }
    void Touch(int id, int phase, Vector2 at) {
        input->FeedTouch(id, phase, at);
        Frames(1);
    }
    UIInputJoystick* joystick = nullptr;
    std::vector<Vector2> reported;
    // The handle returned by Add, kept so that the destructor removes this same listener.
    int reports = 0;
};

TEST_F(Joystick, AFingerOnItsHalfStartsItAndTheKnobStopsAtTheReach) {
    Spawn();
    joystick->SetSide(SideInput::Right);
    Touch(1, InputSystem::kTouchDown, {400, 500});  // the left half
    // A negative value means that no finger is owned.
    EXPECT_LT(joystick->OwnedFinger(), 0);
    EXPECT_TRUE(reported.empty());
    Touch(2, InputSystem::kTouchDown, {1500, 5});  // 5 pixels from the bottom
    ASSERT_GE(joystick->OwnedFinger(), 0);
    EXPECT_TRUE(joystick->BaseShown());
    // The base is 300 pixels high, so its centre is raised from y = 5 to 150 to keep the whole of
    // it on the screen.
    EXPECT_EQ(joystick->BasePosition(), (Vector2{1500, 150}));
    EXPECT_EQ(joystick->JoystickRect->AnchoredPosition(), (Vector2{1500, 150}));
    // Taking a finger reports one zero vector, before any movement.
    EXPECT_EQ(reported, (std::vector<Vector2>{{0, 0}}));
    // Twice the reach (150 pixels) to the right and up.
    Touch(2, InputSystem::kTouchMove, {1500 + 212.132f, 150 + 212.132f});
    EXPECT_NEAR(joystick->MovementAmount().Length(), 1, 1e-4f);
    // The finger is 300 pixels away on the diagonal, the knob stops at 150, and 150 * 0.70711 =
    // 106.066 on each axis.
    EXPECT_NEAR(joystick->KnobOffset().x, 106.066f, 1e-2f);
    EXPECT_NEAR(reported.back().x, 0.70711f, 1e-4f);
    // The avatar takes the vector: its axis signs and then its movement.
    EXPECT_EQ(player->InputHandler->MovementInputX, 1);
    EXPECT_EQ(player->InputHandler->MovementInputY, 1);
    Frames(3);
    EXPECT_EQ(Current(), player->MovementState());
    // The walking speed of 4 is split over the two axes by the reported direction.
    EXPECT_NEAR(Velocity().x, 4 * 0.70711f, 1e-3f);
    // Half the reach gives a half-length vector.
    Touch(2, InputSystem::kTouchMove, {1500 - 75, 150});
    EXPECT_NEAR(reported.back().x, -0.5f, 1e-4f);
    EXPECT_NEAR(reported.back().y, 0, 1e-4f);
    Touch(2, InputSystem::kTouchUp, {1500 - 75, 150});
    EXPECT_LT(joystick->OwnedFinger(), 0);
    EXPECT_FALSE(joystick->BaseShown());
    // Lifting the finger reports a zero vector, and this is what brings the avatar back to idle
    // below.
    EXPECT_EQ(reported.back(), (Vector2{0, 0}));
    EXPECT_EQ(joystick->KnobOffset(), (Vector2{0, 0}));
    Frames(3);
    EXPECT_EQ(Current(), player->IdleState());
}

TEST_F(Joystick, TheSideTestSplitsAtHalfTheWidth) {
    joystick->SetSide(SideInput::Left);
    Touch(1, InputSystem::kTouchDown, {961, 500});
    EXPECT_LT(joystick->OwnedFinger(), 0);
    Touch(1, InputSystem::kTouchUp, {961, 500});
    // The middle of 1920 is 960, and that pixel still counts as left; 961, tried above, does not.
    Touch(2, InputSystem::kTouchDown, {960, 500});
    EXPECT_GE(joystick->OwnedFinger(), 0);
    // The joystick stretches over its whole parent whatever the side.
    auto* rect = static_cast<RectTransform*>(joystick->GetTransform());
    EXPECT_EQ(rect->AnchorMin(), (Vector2{0, 0}));
    EXPECT_EQ(rect->AnchorMax(), (Vector2{1, 1}));
    EXPECT_EQ(rect->SizeDelta(), (Vector2{0, 0}));
}

TEST_F(Joystick, StartPositionsAreClampedExceptAtTheRightEdge) {
    joystick->SetSide(SideInput::Right);
    // With a margin of 150, half the base, y is clamped at the bottom and the top (1080 - 150 =
    // 930) and x at the left edge, while x = 1915 is left as it is.
    EXPECT_EQ(joystick->ClampedStart({1915, 5}), (Vector2{1915, 150}));
    EXPECT_EQ(joystick->ClampedStart({1000, 1075}), (Vector2{1000, 930}));
    EXPECT_EQ(joystick->ClampedStart({20, 500}), (Vector2{150, 500}));
    joystick->SetSide(SideInput::None);
    // Without a side the full width is accepted, its last value 1920 included.
    EXPECT_TRUE(joystick->AcceptsX(1920));
    EXPECT_FALSE(joystick->AcceptsX(1921));
}

TEST_F(Joystick, OtherFingersAndInputOffAreIgnored) {
    joystick->SetSide(SideInput::Right);
    Touch(1, InputSystem::kTouchDown, {1400, 500});
    const int owner = joystick->OwnedFinger();
    Touch(2, InputSystem::kTouchDown, {1600, 500});  // a second finger: free for the dash button
    Touch(2, InputSystem::kTouchMove, {1700, 500});
    EXPECT_EQ(joystick->OwnedFinger(), owner);
    // The second finger added no report; the list still holds just the zero vector from the first
    // finger's start.
    EXPECT_EQ(reported, (std::vector<Vector2>{{0, 0}}));
    Touch(1, InputSystem::kTouchMove, {1475, 500});
    EXPECT_NEAR(reported.back().x, 0.5f, 1e-4f);
    // With input off the owned finger stays owned and nothing is reported, not even its lift.
    joystick->SetEnableTouch(false);
    Touch(1, InputSystem::kTouchMove, {1400, 650});
    Touch(1, InputSystem::kTouchUp, {1400, 650});
    EXPECT_EQ(joystick->OwnedFinger(), owner);
    EXPECT_NEAR(reported.back().x, 0.5f, 1e-4f);
}

TEST_F(Joystick, AHiddenJoystickIsTransparentAndStillWorks) {
    joystick->SetSide(SideInput::Right);
    joystick->ShowJoystick(false);
    // Hiding clears the image's colour and leaves the component running, so the touches below are
    // still reported.
    EXPECT_EQ(joystick->ImageColor(), (Color{0, 0, 0, 0}));
    Touch(1, InputSystem::kTouchDown, {1400, 500});
    Touch(1, InputSystem::kTouchMove, {1400, 650});
    // 150 pixels up is exactly the reach, which gives full length.
    EXPECT_NEAR(reported.back().y, 1, 1e-4f);
    joystick->ShowJoystick(true);
    EXPECT_EQ(joystick->ImageColor(), (Color{0, 1, 1, 1}));
}

}  // namespace
}  // namespace player_test
