// Every device of the action map steers and dashes the avatar, also from the platform's own key
// and controller events as a window receives them, and the mouse works the joystick as finger 0.
#include <SDL.h>

#include <functional>

#include "content/player/input_canvas.h"
#include "game/prefs/pref_controller.h"
#include "tests/player/player_fixture.h"

namespace player_test {
namespace {

struct Steer {
    const char* name;
    // Called with true to press the control and with false to let it go.
    std::function<void(InputSystem&, bool)> hold;
    // Unit vector; the test multiplies it by the avatar's speed of 4 to get the expected velocity.
    Vector2 direction;
};

// One avatar works through the whole table. A row ends by releasing its control and checking for
// idle, so a control that stuck would fail in its own row and not blur the next.
TEST_F(PlayerTest, EveryMoveControlSteersTheAvatarAtItsSpeed) {
    const Steer controls[] = {
        {"D", [](InputSystem& i, bool d) { i.FeedKey(Key::D, d); }, {1, 0}},
        {"A", [](InputSystem& i, bool d) { i.FeedKey(Key::A, d); }, {-1, 0}},
        {"W", [](InputSystem& i, bool d) { i.FeedKey(Key::W, d); }, {0, 1}},
        {"S", [](InputSystem& i, bool d) { i.FeedKey(Key::S, d); }, {0, -1}},
        {"Left", [](InputSystem& i, bool d) { i.FeedKey(Key::Left, d); }, {-1, 0}},
        {"Up", [](InputSystem& i, bool d) { i.FeedKey(Key::Up, d); }, {0, 1}},
        {"pad right", [](InputSystem& i, bool d) { i.FeedPadButton(PadButton::DpadRight, d); }, {1, 0}},
        {"pad down", [](InputSystem& i, bool d) { i.FeedPadButton(PadButton::DpadDown, d); }, {0, -1}},
        {"stick",
         [](InputSystem& i, bool d) {
             // The push is about 0.85 long, yet the expected speed is still 4: 4 * 0.70711 = 2.83
             // on each axis. A diagonal is therefore neither faster nor slowed by the partial
             // push. Releasing feeds a zero vector.
             i.FeedStick(d ? Vector2{-0.6f, 0.6f} : Vector2{});
         },
         {-0.70711f, 0.70711f}},
    };
    Spawn();
    for (const Steer& c : controls) {
        SCOPED_TRACE(c.name);
        c.hold(*input, true);
        Frames(3);
        EXPECT_EQ(Current(), player->MovementState());
        EXPECT_NEAR(Velocity().x, 4 * c.direction.x, 1e-3f);
        EXPECT_NEAR(Velocity().y, 4 * c.direction.y, 1e-3f);
        c.hold(*input, false);
        Frames(3);
        EXPECT_EQ(Current(), player->IdleState());
        // Compared exactly, unlike the moving case: at rest no leftover drift is accepted.
        EXPECT_EQ(Velocity(), (Vector2{0, 0}));
    }
}

TEST_F(PlayerTest, EveryDashControlDashes) {
    const std::pair<const char*, std::function<void(InputSystem&, bool)>> controls[] = {
        {"Space", [](InputSystem& i, bool d) { i.FeedKey(Key::Space, d); }},
        {"J", [](InputSystem& i, bool d) { i.FeedKey(Key::J, d); }},
        {"left shift", [](InputSystem& i, bool d) { i.FeedKey(Key::LeftShift, d); }},
        {"right shift", [](InputSystem& i, bool d) { i.FeedKey(Key::RightShift, d); }},
        {"south button", [](InputSystem& i, bool d) { i.FeedPadButton(PadButton::South, d); }},
    };
    Spawn();
    for (const auto& [name, hold] : controls) {
        SCOPED_TRACE(name);
        Seconds(0.6f);  // past the cooldown
        hold(*input, true);
        Frames(2);
        EXPECT_EQ(Current(), player->DashState());
        // The control is let go while the dash runs, and the velocity is read two frames later, so
        // the dash must carry on without being held.
        hold(*input, false);
        Frames(2);
        EXPECT_GT(Velocity().x, 0);  // along +x without a stick
    }
}

// Puts the event on SDL's queue, which copies it, so the local may go out of scope; it takes
// effect only once frames run. A failed ASSERT leaves this helper, not the calling test.
void PushKey(SDL_Scancode code, bool down) {
    SDL_Event e{};
    // Only the type and scancode are filled in. The other fields stay zero, including the repeat
    // flag, so this counts as a fresh press.
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

// Taken by value so that the temporaries from Axis and Button have an address to pass on.
void PushPad(SDL_Event e) {
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

SDL_Event Axis(Uint8 axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = axis;
    e.caxis.value = value;
    return e;
}

SDL_Event Button(Uint8 button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.button = button;
    return e;
}

TEST_F(PlayerTest, ThePlatformsKeyAndControllerEventsSteerAndDash) {
    Spawn();
    PushKey(SDL_SCANCODE_W, true);
    Frames(3);
    EXPECT_EQ(Current(), player->MovementState());
    EXPECT_NEAR(Velocity().y, 4, 1e-3f);
    PushKey(SDL_SCANCODE_W, false);
    Frames(3);
    EXPECT_EQ(Current(), player->IdleState());
    // The left stick pushed down and to the left (SDL's y points down).
    PushPad(Axis(SDL_CONTROLLER_AXIS_LEFTX, -32767));
    // A negative value on SDL's y axis means up, so the avatar is expected to move with positive
    // y.
    PushPad(Axis(SDL_CONTROLLER_AXIS_LEFTY, -32767));
    Frames(3);
    // Both axes are at full deflection, but the speed stays 4, split as 4 * 0.70711 = 2.83 per
    // axis.
    EXPECT_NEAR(Velocity().x, -4 * 0.70711f, 1e-3f);
    EXPECT_NEAR(Velocity().y, 4 * 0.70711f, 1e-3f);
    // SDL reports the axes in separate events, so both have to return to 0 before the avatar can
    // be idle.
    PushPad(Axis(SDL_CONTROLLER_AXIS_LEFTX, 0));
    PushPad(Axis(SDL_CONTROLLER_AXIS_LEFTY, 0));
    Frames(3);
    EXPECT_EQ(Current(), player->IdleState());
    PushPad(Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true));
    Frames(3);
    EXPECT_NEAR(Velocity().x, 4, 1e-3f);
    PushPad(Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false));
    Seconds(0.3f);  // the first dash's cooldown counts from the game's start
    PushPad(Button(SDL_CONTROLLER_BUTTON_A, true));
    Frames(2);
    EXPECT_EQ(Current(), player->DashState());
    PushPad(Button(SDL_CONTROLLER_BUTTON_A, false));
    PushKey(SDL_SCANCODE_SPACE, true);  // held through the dash: spent once
    Frames(40);
    EXPECT_EQ(Current(), player->IdleState());
    PushKey(SDL_SCANCODE_SPACE, false);
}

TEST_F(PlayerTest, TheMouseWorksTheJoystickAsFingerZero) {
    // Chosen before the canvas is built, so that the joystick lies on the right half, where x =
    // 1500 falls.
    PrefController::LeftControl(false);
    content::BuildInputCanvas();
    Spawn();
    input->FeedMouseButton(true, {1500, 500});  // the joystick's half
    // The press gets a frame of its own, so the joystick has its starting point before the drag
    // arrives.
    Frames(1);
    // Straight up by 300 with x unchanged, which is why the expected velocity is (0, 4).
    input->FeedMouseMove({1500, 800});
    Frames(3);
    EXPECT_EQ(Current(), player->MovementState());
    EXPECT_NEAR(Velocity().x, 0, 1e-3f);
    EXPECT_NEAR(Velocity().y, 4, 1e-3f);
    input->FeedMouseButton(false, {1500, 800});
    Frames(3);
    EXPECT_EQ(Current(), player->IdleState());
}

}  // namespace
}  // namespace player_test
