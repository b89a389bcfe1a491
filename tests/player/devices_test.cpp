// Every device of the action map steers and dashes the avatar, and the mouse works the joystick
// as finger 0.
#include <functional>

#include "content/player/input_canvas.h"
#include "game/prefs/pref_controller.h"
#include "tests/player/player_fixture.h"

namespace player_test {
namespace {

struct Steer {
    const char* name;
    std::function<void(InputSystem&, bool)> hold;
    Vector2 direction;
};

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
        hold(*input, false);
        Frames(2);
        EXPECT_GT(Velocity().x, 0);  // along +x without a stick
    }
}

TEST_F(PlayerTest, TheMouseWorksTheJoystickAsFingerZero) {
    PrefController::LeftControl(false);
    content::BuildInputCanvas();
    Spawn();
    input->FeedMouseButton(true, {1500, 500});  // the joystick's half
    Frames(1);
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
