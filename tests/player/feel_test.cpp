// The avatar on the game's own clock (a physics step of 1/120 s): a press answers in the frame
// it arrives, the drawn avatar moves by even steps on every frame of a steady move, and a hazard
// part too fast to be seen overlapping it at any step still hits it.
#include <cmath>
#include <functional>
#include <ostream>
#include <vector>

#include "content/player/input_canvas.h"
#include "game/prefs/pref_controller.h"
#include "tests/player/player_fixture.h"

namespace player_test {
namespace {

// The game's physics step with frames of 1 / fps seconds.
class FeelTest : public PlayerTest, public ::testing::WithParamInterface<int> {
protected:
    FeelTest() : PlayerTest(EngineOptions{.simulatedClock = true, .frameTime = 1.0 / GetParam()}) {}
    /// Where the avatar is drawn: its visual root.
    Vector2 Drawn() { return player->ParentRender->Position().XY(); }
};

struct Control {
    const char* name;
    std::function<void(InputSystem&)> ready;  // before the frame of the press (a finger lands)
    std::function<void(InputSystem&)> press;
    std::function<void(InputSystem&)> release;
};

TEST_P(FeelTest, EveryControlMovesTheAvatarInTheFrameItsPressArrives) {
    PrefController::LeftControl(false);  // the joystick on the right half, the dash button on the left
    const auto none = [](InputSystem&) {};
    const Control controls[] = {
        {"key D", none, [](InputSystem& i) { i.FeedKey(Key::D, true); },
         [](InputSystem& i) { i.FeedKey(Key::D, false); }},
        {"controller stick", none,
         [](InputSystem& i) {
             i.FeedStick({0, -0.8f});
         },
         [](InputSystem& i) { i.FeedStick({}); }},
        {"touch joystick",
         [](InputSystem& i) {
             i.FeedTouch(1, 0, {1500, 500});
         },
         [](InputSystem& i) {
             i.FeedTouch(1, 1, {1400, 600});
         },
         [](InputSystem& i) {
             i.FeedTouch(1, 2, {1400, 600});
         }},
        {"Space", none, [](InputSystem& i) { i.FeedKey(Key::Space, true); },
         [](InputSystem& i) { i.FeedKey(Key::Space, false); }},
        {"south button", none, [](InputSystem& i) { i.FeedPadButton(PadButton::South, true); },
         [](InputSystem& i) { i.FeedPadButton(PadButton::South, false); }},
        {"on-screen dash button", none,
         [](InputSystem& i) {
             i.FeedTouch(2, 0, {300, 500});
         },
         [](InputSystem& i) {
             i.FeedTouch(2, 2, {300, 500});
         }},
    };
    content::BuildInputCanvas();
    Spawn();
    for (const Control& c : controls) {
        SCOPED_TRACE(c.name);
        Seconds(0.7f);  // standing, and past the dash's cooldown
        ASSERT_EQ(Current(), player->IdleState());
        c.ready(*input);
        Frames(1);
        const Vector2 before = Drawn();
        c.press(*input);
        Frames(1);
        EXPECT_GT(Velocity().Length(), 1.0f) << "the press sets the velocity in its own frame";
        EXPECT_GT((Drawn() - before).Length(), 1e-3f) << "and moves the drawn avatar in that frame";
        c.release(*input);
        Seconds(0.4f);
    }
}

TEST_P(FeelTest, ADashTappedWithinOneFramesEventsStillDashes) {
    Spawn();
    Seconds(0.7f);
    input->FeedKey(Key::Space, true);
    input->FeedKey(Key::Space, false);
    Frames(1);
    EXPECT_EQ(Current(), player->DashState());
    EXPECT_GT(Velocity().x, 1.0f);
    EXPECT_FALSE(player->InputHandler->DashInput) << "the tap is spent, not held";
    Seconds(0.7f);
    EXPECT_EQ(Current(), player->IdleState()) << "and dashes once";
}

TEST_P(FeelTest, TheDrawnAvatarMovesOnEveryFrameOfASteadyMove) {
    Spawn();
    Stick({1, 0});
    Frames(2);
    Vector2 last = Drawn();
    for (int frame = 0; frame < GetParam() / 2; ++frame) {
        Frames(1);
        // Even steps: drawn where the velocity carries it by the frame's time, also when a frame
        // holds one physics step and the next two (90 frames a second).
        EXPECT_NEAR(Drawn().x - last.x, 4.0f / static_cast<float>(GetParam()), 1e-4f) << "frame " << frame;
        last = Drawn();
    }
}

INSTANTIATE_TEST_SUITE_P(FrameRates, FeelTest, ::testing::Values(120, 90, 60),
                         [](const auto& test) { return std::to_string(test.param) + "fps"; });

// A bullet moved once per frame by a constant velocity, as a hazard's tween moves its part.
class Bullet : public Behaviour {
public:
    Vector2 velocity;
    void Update() override {
        Transform* t = GetTransform();
        t->SetPosition(t->Position() + Vector3{velocity.x, velocity.y, 0} * Time::deltaTime());
    }
};

struct Pass {
    const char* name;
    int fps;
    float offset;  // distance of the bullet's line from the avatar's centre
    bool hits;
};
void PrintTo(const Pass& pass, std::ostream* out) {
    *out << pass.name;
}

// Frame rates at which the bullet (30 units a second) crosses the avatar (radius 0.42, the
// bullet's 0.1) between two frames and stands clear of it at both.
class FastHazardTest : public PlayerTest, public ::testing::WithParamInterface<Pass> {
protected:
    FastHazardTest() : PlayerTest(EngineOptions{.simulatedClock = true, .frameTime = 1.0 / GetParam().fps}) {}
};

TEST_P(FastHazardTest, ABulletCrossingTheAvatarBetweenTwoFramesHitsIt) {
    const Pass& pass = GetParam();
    Spawn();
    Seconds(0.5f);
    journal->Take();
    const Vector2 at = Position();
    // Half a frame's travel before the avatar: clear of it now and clear of it a frame later.
    const float frameTravel = 30.0f / static_cast<float>(pass.fps);
    Trap({at.x - frameTravel / 2, at.y + pass.offset}, 0.1f)->AddComponent<Bullet>()->velocity = {30, 0};
    Frames(3);
    EXPECT_EQ(journal->Take(),
              pass.hits ? std::vector<std::string>{"CountHitCheck"} : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Passes, FastHazardTest,
                         ::testing::Values(Pass{"through_the_centre_at_20fps", 20, 0, true},
                                           Pass{"grazing_at_50fps", 50, 0.48f, true},
                                           Pass{"in_a_hitch_of_a_tenth_of_a_second", 10, 0.2f, true},
                                           Pass{"past_the_avatar", 20, 0.6f, false}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(PlayerTest, APartSetFarAcrossTheAvatarIsPlacedNotCarried) {
    // A pooled part set back to its start crosses nothing on the way; a short jump is a motion.
    const struct {
        float from, to;
        bool hits;
    } jumps[] = {{6, -3, false}, {1.5f, -1.5f, true}};
    Spawn();
    for (const auto& jump : jumps) {
        SCOPED_TRACE(jump.from);
        Seconds(1.5f);  // past any immune time
        journal->Take();
        const Vector2 at = Position();
        GameObject* part = Trap({at.x + jump.from, at.y}, 0.1f);
        Frames(1);
        part->GetTransform()->SetPosition({at.x + jump.to, at.y, 0});
        Frames(2);
        EXPECT_EQ(journal->Take().size(), jump.hits ? 1u : 0u);
        Destroy(part);
    }
}

}  // namespace
}  // namespace player_test
