// The controls canvas: sides from the preferences, input on and off, and the dash button
// pressed by a second finger while the first one steers.
#include "content/player/input_canvas.h"
#include "game/player/ui_input_canvas.h"
#include "game/prefs/pref_controller.h"
#include "tests/player/player_fixture.h"

namespace player_test {
namespace {

// Builds the controls canvas, feeds touches into the input subsystem and checks what the joystick,
// the dash button and the avatar make of them. The left-control preference is set before the
// canvas is built, so that the sides are known from the start. Where an avatar takes part, it is
// spawned after the canvas, and its state then shows whether input arrived. Touch positions are in
// pixels on the fixture's 1920 by 1080 screen, unless a test sets another size.
class InputCanvas : public PlayerTest {
protected:
    void Touch(int id, int phase, Vector2 at) {
        input->FeedTouch(id, phase, at);
        Frames(1);
    }
};

TEST_F(InputCanvas, SidesFollowTheLeftControlPreferenceAtOnce) {
    PrefController::LeftControl(false);
    UIInputCanvas* canvas = content::BuildInputCanvas();
    EXPECT_EQ(canvas->InputJoystick->Side(), SideInput::Right);
    EXPECT_EQ(canvas->InputButton->Side(), SideInput::Left);
    // The button owns the left half of a 1920 wide screen, so x = 100 is inside it and x = 1500 is
    // not.
    EXPECT_TRUE(canvas->InputButton->Contains({100, 500}));
    EXPECT_FALSE(canvas->InputButton->Contains({1500, 500}));
    PrefController::LeftControl(true);  // emits "LeftControlChange" during the run
    EXPECT_EQ(canvas->InputJoystick->Side(), SideInput::Left);
    EXPECT_EQ(canvas->InputButton->Side(), SideInput::Right);
    EXPECT_TRUE(canvas->InputButton->Contains({1500, 500}));
    PrefController::JoystickControl(false);
    // Turning the joystick's display off makes its image transparent but leaves it taking touches.
    EXPECT_EQ(canvas->InputJoystick->ImageColor().a, 0);
    EXPECT_TRUE(canvas->InputJoystick->EnableTouch());
}

TEST_F(InputCanvas, OneFingerSteersWhileAnotherDashes) {
    PrefController::LeftControl(false);
    content::BuildInputCanvas();
    Spawn();
    // Waits out the 0.3 s dash cooldown, which also counts from the game's start; a press before
    // that would not dash.
    Seconds(0.35f);
    Touch(1, InputSystem::kTouchDown, {1500, 500});  // the joystick's half
    Touch(1, InputSystem::kTouchMove, {1500, 800});
    Frames(2);
    EXPECT_EQ(Current(), player->MovementState());
    Touch(2, InputSystem::kTouchDown, {300, 500});  // the button's half
    Frames(1);
    EXPECT_EQ(Current(), player->DashState());
    Frames(2);
    // 4 is the walking speed, so a greater value can only come from the dash, which starts at 10
    // and slows down along its curve.
    EXPECT_GT(Velocity().y, 4);  // dashing up along the stick
    Touch(2, InputSystem::kTouchUp, {300, 500});
    EXPECT_FALSE(input->Dash().IsPressed());
}

TEST_F(InputCanvas, InputOffStopsEverySourceAndOnBringsThemBack) {
    PrefController::LeftControl(false);
    UIInputCanvas* canvas = content::BuildInputCanvas();
    Spawn();
    canvas->CanInput(false);
    EXPECT_FALSE(canvas->InputButton->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(canvas->InputJoystick->EnableTouch());
    EXPECT_FALSE(input->ActionsEnabled());
    // Stick and touch are both fed while input is off, and the avatar must stay idle for either
    // source.
    Stick({1, 0});
    Touch(1, InputSystem::kTouchDown, {1500, 500});
    Frames(3);
    EXPECT_EQ(Current(), player->IdleState());
    canvas->CanInput(true);
    EXPECT_TRUE(canvas->InputButton->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(input->ActionsEnabled());
    Stick({0, 1});
    Frames(3);
    EXPECT_EQ(Current(), player->MovementState());
}

}  // namespace
}  // namespace player_test

namespace player_test {
namespace {

TEST_F(InputCanvas, ControlsMeasureInPixelsOnAScaledCanvas) {
    Screen::SetSize(960, 540);  // half the reference: two canvas units per pixel
    PrefController::LeftControl(false);
    UIInputCanvas* canvas = content::BuildInputCanvas();
    // The screen is 960 pixels wide here, so the halves meet at 480: 470 is still the button's and
    // 490 is not.
    EXPECT_TRUE(canvas->InputButton->Contains({470, 270}));
    EXPECT_FALSE(canvas->InputButton->Contains({490, 270}));
    Touch(1, InputSystem::kTouchDown, {700, 300});
    EXPECT_EQ(canvas->InputJoystick->BasePosition(), (Vector2{700, 300}));
    // Rects are laid out in canvas units, twice the pixel values: (700, 300) becomes (1400, 600),
    // while BasePosition stays in pixels.
    EXPECT_EQ(canvas->InputJoystick->JoystickRect->AnchoredPosition(), (Vector2{1400, 600}));
    EXPECT_EQ(canvas->InputJoystick->JoystickRect->SizeDelta(), (Vector2{600, 600}));
    Touch(1, InputSystem::kTouchMove, {700 + 300, 300});
    // The finger moved 300 pixels, which is 600 units, but the knob stops at 300 units, half the
    // base's size of 600.
    EXPECT_EQ(canvas->InputJoystick->KnobRect->AnchoredPosition(), (Vector2{300, 0}));
}

}  // namespace
}  // namespace player_test
