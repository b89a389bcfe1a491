// The action map, fingers and back key, driven by synthetic events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input_system.h"
#include "engine/render/screen.h"

namespace {

using namespace engine;

// Feed calls report raw events and BeginFrame delivers what follows from them. Both actions write
// to one journal, so the tests check the order across actions as well as the events of each.
class Input : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(800, 600);
        for (InputAction* a : {&input.Move(), &input.Dash()}) {
            a->started.Add([this](const InputContext& c) { Record("started", c); });
            a->performed.Add([this](const InputContext& c) { Record("performed", c); });
            a->canceled.Add([this](const InputContext& c) { Record("canceled", c); });
        }
    }
    // std::to_string prints six decimals, so expected lines need text such as 1.000000, and a
    // negative zero would show up as -0.000000.
    void Record(const char* phase, const InputContext& c) {
        journal.push_back(c.action->Name() + " " + phase + " " + std::to_string(c.value.x) + "," +
                          std::to_string(c.value.y));
    }
    // Hands the journal over and leaves it empty, so each expectation sees only what came since
    // the last Take.
    std::vector<std::string> Take() { return std::exchange(journal, {}); }

    InputSystem input{true};
    std::vector<std::string> journal;
};

// A press gives started and performed in the same frame, a change of direction only performed, and
// the return to rest only canceled.
TEST_F(Input, MoveStartsPerformsOnChangeAndCancelsAtRest) {
    input.FeedKey(Key::D, true);
    input.BeginFrame();
    EXPECT_EQ(Take(), (std::vector<std::string>{"Move started 1.000000,0.000000",
                                                "Move performed 1.000000,0.000000"}));
    input.FeedKey(Key::Up, true);  // diagonal keys are normalised
    input.BeginFrame();
    EXPECT_EQ(Take(), (std::vector<std::string>{"Move performed 0.707107,0.707107"}));
    // Right goes down before D comes up, so the direction is held throughout the swap and nothing
    // is reported.
    input.FeedKey(Key::Right, true);  // a second key for the same direction changes nothing
    input.FeedKey(Key::D, false);
    input.BeginFrame();
    EXPECT_TRUE(Take().empty());
    // Events of one frame are applied one after another, not summed up: letting go of Right leaves
    // Up alone, which is reported as (0, 1) before the release of Up cancels.
    input.FeedKey(Key::Right, false);
    input.FeedKey(Key::Up, false);
    input.BeginFrame();
    EXPECT_EQ(Take(), (std::vector<std::string>{"Move performed 0.000000,1.000000",
                                                "Move canceled 0.000000,0.000000"}));
    EXPECT_EQ(input.Move().ReadVector2(), (Vector2{0, 0}));
}

TEST_F(Input, StickHasADeadZoneAndTheFurthestControlWins) {
    input.FeedStick({0.1f, 0});
    input.BeginFrame();
    EXPECT_TRUE(Take().empty());
    // The values here fit a linear rescale of 0.125..0.925 to 0..1: 0.925 gives a full push, 0.525
    // gives 0.4 / 0.8 = 0.5, and 0.1 above lies below the range. The sign is kept.
    input.FeedStick({0, -0.925f});
    input.BeginFrame();
    EXPECT_NEAR(input.Move().ReadVector2().y, -1, 1e-5f);
    input.FeedStick({0, -0.525f});
    input.BeginFrame();
    EXPECT_NEAR(input.Move().ReadVector2().y, -0.5f, 1e-5f);
    input.FeedKey(Key::A, true);  // the key's full push beats the half-pushed stick
    input.BeginFrame();
    // The winner is taken alone: no trace of the stick's -0.5 in y is mixed in.
    EXPECT_EQ(input.Move().ReadVector2(), (Vector2{-1, 0}));
    // Pressed while A is still down; with A up and the stick centred the pad's direction is the
    // only one left.
    input.FeedPadButton(PadButton::DpadRight, true);
    input.FeedKey(Key::A, false);
    input.FeedStick({0, 0});
    input.BeginFrame();
    EXPECT_EQ(input.Move().ReadVector2(), (Vector2{1, 0}));
}

// Dash is a button whose value is 1 in x while any of its controls is held.
TEST_F(Input, DashStartsOnPressAndCancelsOnRelease) {
    input.FeedKey(Key::Space, true);
    input.FeedKey(Key::J, true);  // a second dash control held adds nothing
    input.BeginFrame();
    EXPECT_EQ(Take(), (std::vector<std::string>{"Dash started 1.000000,0.000000",
                                                "Dash performed 1.000000,0.000000"}));
    // J still holds the action down, so letting go of Space is not a release.
    input.FeedKey(Key::Space, false);
    input.BeginFrame();
    EXPECT_TRUE(Take().empty());
    // Three events in one frame: J's release cancels, then the South tap starts and cancels a
    // second dash. A tap shorter than a frame must not be lost.
    input.FeedKey(Key::J, false);
    input.FeedPadButton(PadButton::South, true);
    input.FeedPadButton(PadButton::South, false);
    input.BeginFrame();
    EXPECT_EQ(Take(), (std::vector<std::string>{
                          "Dash canceled 0.000000,0.000000", "Dash started 1.000000,0.000000",
                          "Dash performed 1.000000,0.000000", "Dash canceled 0.000000,0.000000"}));
    // Each key is released again before the next is tried, so IsPressed can only be due to the key
    // in hand.
    for (Key k : {Key::LeftShift, Key::RightShift}) {
        input.FeedKey(k, true);
        input.BeginFrame();
        EXPECT_TRUE(input.Dash().IsPressed());
        input.FeedKey(k, false);
        input.BeginFrame();
    }
}

// Switching the actions off mutes their events, but key states are still followed, which decides
// what happens when they are switched on again.
TEST_F(Input, DeactivationCancelsAndMutesUntilActivation) {
    input.FeedKey(Key::W, true);
    input.FeedKey(Key::Space, true);
    input.BeginFrame();
    Take();
    // The cancels arrive from the call itself, with no BeginFrame in between.
    input.DisableActions();
    EXPECT_EQ(Take(), (std::vector<std::string>{"Move canceled 0.000000,0.000000",
                                                "Dash canceled 0.000000,0.000000"}));
    EXPECT_FALSE(input.ActionsEnabled());
    // Fed while muted: W comes up and S goes down unreported, and enabling then starts Move from
    // S, not from the old W.
    input.FeedKey(Key::W, false);
    input.FeedKey(Key::S, true);
    input.BeginFrame();
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(input.Move().ReadVector2(), (Vector2{0, 0}));
    // On activation a held stick counts at once; a held button waits for a fresh press.
    input.EnableActions();
    EXPECT_EQ(Take(), (std::vector<std::string>{"Move started 0.000000,-1.000000",
                                                "Move performed 0.000000,-1.000000"}));
    // A new Move key must not wake the dash, although Space has been down all along.
    input.FeedKey(Key::D, true);
    input.BeginFrame();
    Take();
    EXPECT_FALSE(input.Dash().IsPressed());
    // Up and down within one frame is enough to count as a fresh press.
    input.FeedKey(Key::Space, false);
    input.FeedKey(Key::Space, true);
    input.BeginFrame();
    EXPECT_EQ(Take(), (std::vector<std::string>{"Dash started 1.000000,0.000000",
                                                "Dash performed 1.000000,0.000000"}));
}

TEST_F(Input, MouseIsFingerZeroAndTouchesTakeFreeIndices) {
    std::vector<std::string> events;
    // Builds a callback for one kind of event. events is captured by reference and must outlive
    // the calls; positions are cut to whole numbers.
    auto log = [&](const char* what) {
        return [&events, what](const Finger& f) {
            events.push_back(std::string(what) + " " + std::to_string(f.index) + " " +
                             std::to_string(static_cast<int>(f.screenPosition.x)) + "," +
                             std::to_string(static_cast<int>(f.screenPosition.y)));
        };
    };
    input.fingerDown.Add(log("down"));
    input.fingerMove.Add(log("move"));
    input.fingerUp.Add(log("up"));
    input.FeedMouseButton(true, {10, 20});  // tracking is off: followed but not reported
    input.BeginFrame();
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(input.ActiveFingers().size(), 1u);
    input.FeedMouseButton(false, {10, 20});
    input.BeginFrame();
    EXPECT_TRUE(input.ActiveFingers().empty());
    // Switched on while no finger is down, so the first report below is a real press.
    input.EnableFingers();
    input.FeedMouseMove({5, 5});  // no button: not a finger
    input.FeedMouseButton(true, {100, 50});
    input.FeedMouseMove({120, 60});
    // 77 and up are the touch ids as fed. The index reported is the lowest free one, and the
    // pressed mouse holds 0, so 77 gets 1 and 78 gets 2.
    input.FeedTouch(77, InputSystem::kTouchDown, {400, 300});
    input.FeedTouch(78, InputSystem::kTouchDown, {500, 300});
    input.FeedTouch(77, InputSystem::kTouchUp, {410, 310});
    input.FeedTouch(79, InputSystem::kTouchDown, {600, 300});  // reuses the freed index 1
    input.FeedTouch(78, InputSystem::kTouchMove, {505, 305});
    input.FeedTouch(80, InputSystem::kTouchMove, {1, 1});  // unknown finger: ignored
    input.FeedMouseButton(false, {130, 70});
    input.BeginFrame();
    // All of this came in one frame, and the reports keep the order of the feeds. The unheld mouse
    // move and the unknown touch leave no line.
    EXPECT_EQ(events,
              (std::vector<std::string>{"down 0 100,50", "move 0 120,60", "down 1 400,300", "down 2 500,300",
                                        "up 1 410,310", "down 1 600,300", "move 2 505,305", "up 0 130,70"}));
    // Touch 79 at index 1 and touch 78 at index 2 are still down.
    EXPECT_EQ(input.ActiveFingers().size(), 2u);
}

TEST_F(Input, BackKeyIsReportedForOneFrame) {
    int backs = 0;
    input.back.Add([&] { ++backs; });
    input.FeedKey(Key::Escape, true);
    input.BeginFrame();
    EXPECT_TRUE(input.BackPressed());
    EXPECT_TRUE(input.WasKeyPressed(Key::Escape));
    // Escape is still held here; back is raised by the press and not by the holding.
    input.BeginFrame();
    EXPECT_FALSE(input.BackPressed());
    input.FeedKey(Key::Escape, false);
    input.FeedKey(Key::Back, true);
    input.BeginFrame();
    EXPECT_TRUE(input.BackPressed());
    EXPECT_EQ(backs, 2);
    // The pad's East and Back buttons are the same key; South is not.
    for (PadButton button : {PadButton::East, PadButton::Back, PadButton::South}) {
        input.FeedPadButton(button, true);
        input.BeginFrame();
        EXPECT_EQ(input.BackPressed(), button != PadButton::South);
        // This release is taken in by the next round's BeginFrame, ahead of that round's own
        // press.
        input.FeedPadButton(button, false);
    }
    // The two keys from before plus East and Back.
    EXPECT_EQ(backs, 4);
}

TEST(InputCallbacks, RemovalWhileCallingIsSafe) {
    CallbackList<int> list;
    std::vector<int> seen;
    // Only a placeholder until Add returns the real id. The first callback holds it by reference
    // and so reads the id when it is called.
    int second = 0;
    list.Add([&](int v) {
        seen.push_back(v);
        list.Remove(second);
    });
    second = list.Add([&](int v) { seen.push_back(v * 10); });
    // The first callback removes the second before its turn, so 10 is not recorded.
    list.Invoke(1);
    // Now Remove gets an id that is already gone, which must do nothing.
    list.Invoke(2);
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
}

}  // namespace
