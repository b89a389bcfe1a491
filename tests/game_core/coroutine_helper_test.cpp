// Routines under ids on the persistent host, and the delayed-call builders.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "game/core/coroutine_helper.h"

namespace {

using engine::Engine;
using engine::EngineOptions;
using engine::GameObject;
using engine::Routine;
using engine::SceneManager;
using engine::Time;
using ZorvatGameplay::CoroutineHelper;
using ZorvatGameplay::CoroutineHelperMono;

// Routines are started by string id through static calls and record their progress in shared
// vectors or captured locals, while a simulated clock moves only when a test runs a frame. A start
// call runs the routine at once up to its first wait, so the first entry appears before any frame
// has run and each frame then adds a step. The fixture owns the engine, and the ids its tests use
// are "a" and "b", which are stopped before that engine goes away. The last test stands apart from
// the fixture because it needs two engines in turn.
constexpr double kFrame = 1.0 / 100.0;

// The name is taken by value so that the coroutine keeps its own copy; a reference to the caller's
// temporary would dangle after the first wait. The vector is only pointed to and must outlive the
// routine. The loop has no end, so the routine lasts until its id is stopped or restarted or its
// engine goes.
Routine Ticker(std::string name, std::vector<std::string>* out) {
    for (int i = 0;; ++i) {
        out->push_back(name + std::to_string(i));
        co_await engine::NextFrame();
    }
}

// With no wait before co_return, the whole body runs inside the start call, which gives the tests
// a routine that is already finished when they first look at it.
Routine Once(std::vector<std::string>* out) {
    out->push_back("once");
    co_return;
}

class Routines : public ::testing::Test {
protected:
    void SetUp() override {
        engine = std::make_unique<Engine>(EngineOptions{.simulatedClock = true, .frameTime = kFrame});
    }
    // The engine is reset here and not left to the destructor: `out` is declared after it and
    // would be destroyed first, while a ticker might still point to it. Stopping an id that a test
    // never started is harmless.
    void TearDown() override {
        CoroutineHelper::StopCoroutine("a");
        CoroutineHelper::StopCoroutine("b");
        engine.reset();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->RunFrame();
    }
    std::unique_ptr<Engine> engine;
    std::vector<std::string> out;
};

TEST_F(Routines, TheHostIsMadeOnceAndSurvivesSceneChanges) {
    SceneManager::RegisterScene("Other", [] {});
    CoroutineHelper::StartCoroutine("a", Ticker("t", &out));
    CoroutineHelperMono* host = CoroutineHelper::Host();
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->GetGameObject()->Name(), "[Coroutine Helper]");
    EXPECT_TRUE(SceneManager::IsPersistent(host->GetGameObject()));

    CoroutineHelper::StartCoroutine("b", Once(&out));
    EXPECT_EQ(CoroutineHelper::Host(), host);
    SceneManager::LoadScene("Other");
    Frames(2);
    // "t0" and "once" come from the two start calls, "t1" and "t2" from the two frames. A ticker
    // lost in the scene change would leave the list at two entries.
    EXPECT_EQ(out, (std::vector<std::string>{"t0", "once", "t1", "t2"}))
        << "the routine goes on across the load";
    EXPECT_EQ(SceneManager::FindObjectsOfType<CoroutineHelperMono>().size(), 1u);
}

TEST_F(Routines, RestartingAnIdStopsTheFirstBeforeTheSecondStarts) {
    CoroutineHelper::StartCoroutine("a", Ticker("first", &out));
    Frames(1);
    CoroutineHelper::StartCoroutine("a", Ticker("second", &out));
    Frames(1);
    // One frame follows each start, so each ticker gets two entries. If the old routine were still
    // alive after the restart, "first2" would appear beside the second one's entries.
    EXPECT_EQ(out, (std::vector<std::string>{"first0", "first1", "second0", "second1"}));
}

TEST_F(Routines, AnIdStaysInProcessAfterItsRoutineEndsUntilStopped) {
    EXPECT_FALSE(CoroutineHelper::IsCoroutineInProcess("a"));
    const ZorvatGameplay::Coroutine handle = CoroutineHelper::StartCoroutine("a", Once(&out));
    // The handle reports whether the routine still runs, while the id query below reports only
    // whether the id is registered. The two differ here because the routine ended inside the start
    // call.
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(CoroutineHelper::IsCoroutineInProcess("a"));
    CoroutineHelper::StopCoroutine("a");
    EXPECT_FALSE(CoroutineHelper::IsCoroutineInProcess("a"));
    CoroutineHelper::StopCoroutine("a");  // again: nothing registered, nothing happens
}

TEST_F(Routines, StoppingAnIdEndsItsRoutine) {
    bool ran = false;
    CoroutineHelper::StartCoroutine("b", CoroutineHelper::DelayCoroutine([&] { ran = true; }, 0.05f));
    // Two frames are 0.02 s, short of the 0.05 s delay, so the stop comes while the routine is
    // still waiting. The 20 frames afterwards cover 0.2 s, enough for a surviving routine to show
    // itself.
    Frames(2);
    CoroutineHelper::StopCoroutine("b");
    Frames(20);
    EXPECT_FALSE(ran);
}

TEST_F(Routines, DelayWaitsGameSeconds) {
    double ranAt = -1;
    bool before = false;
    CoroutineHelper::StartCoroutine(
        "a", CoroutineHelper::DelayCoroutine([&] { before = true; }, [&] { ranAt = Time::timeAsDouble(); },
                                             0.25f));
    EXPECT_TRUE(before) << "the first action runs inside the start call";
    while (ranAt < 0 && Time::frameCount() < 100) engine->RunFrame();
    // The engine is new and its clock starts at zero, so the time can be compared with 0.25
    // directly. That is 25 frames of 0.01 s; the upper bound allows one frame more, and 1e-6
    // absorbs rounding in the summed time.
    EXPECT_GE(ranAt, 0.25 - 1e-6);
    EXPECT_LT(ranAt, 0.25 + kFrame + 1e-6);

    // At half speed a quarter second of game time takes twice as many frames.
    ranAt = -1;
    Time::SetTimeScale(0.5f);
    // The clock has already moved, so this second delay is measured from here and not from zero.
    const double start = Time::timeAsDouble();
    const std::int64_t startFrame = Time::frameCount();
    CoroutineHelper::StartCoroutine(
        "a", CoroutineHelper::DelayCoroutine([&] { ranAt = Time::timeAsDouble(); }, 0.25f));
    while (ranAt < 0 && Time::frameCount() < startFrame + 100) engine->RunFrame();
    EXPECT_GE(ranAt - start, 0.25 - 1e-6);
    // At scale 0.5 a frame adds 0.005 s of game time, and 0.25 / 0.005 gives 50 frames.
    EXPECT_GE(Time::frameCount() - startFrame, 50);
}

TEST_F(Routines, WaitRunsOnceTheConditionHolds) {
    bool open = false;
    std::vector<std::string> steps;
    CoroutineHelper::StartCoroutine(
        "a", CoroutineHelper::WaitCoroutine([&] { return open; }, [&] { steps.push_back("before"); },
                                            [&] { steps.push_back("after"); }));
    EXPECT_EQ(steps, std::vector<std::string>{"before"});
    Frames(5);
    EXPECT_EQ(steps.size(), 1u);
    // The condition captured this variable by reference, so the change reaches the waiting
    // routine, and a single frame is enough for it to be noticed.
    open = true;
    Frames(1);
    EXPECT_EQ(steps, (std::vector<std::string>{"before", "after"}));
}

struct FrameCase {
    const char* name;
    int frames;
    std::int64_t ranInFrame;  // frames begun since the start call when the action runs
};

class JumpFrames : public Routines, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(JumpFrames, RunsAtTheEndOfTheGivenFrame) {
    const FrameCase c = GetParam();
    const std::int64_t start = Time::frameCount();
    // Zero is a valid result, so -1 marks an action that has not run.
    std::int64_t ranIn = -1;
    engine::FramePhase phase = engine::FramePhase::Idle;
    CoroutineHelper::StartCoroutine("a", CoroutineHelper::JumpFrame(
                                             [&] {
                                                 ranIn = Time::frameCount() - start;
                                                 phase = engine->Phase();
                                             },
                                             c.frames));
    if (c.ranInFrame == 0) {
        EXPECT_EQ(ranIn, 0) << "runs inside the start call";
    }
    // Five frames go past the longest case, three, so an action that ran a second time would
    // overwrite the recorded frame and fail the check.
    Frames(5);
    EXPECT_EQ(ranIn, c.ranInFrame);
    // Counts of zero or less run the action in the start call, outside any frame, hence Idle.
    // Positive counts run it in the last phase of the frame they name.
    EXPECT_EQ(phase, c.ranInFrame == 0 ? engine::FramePhase::Idle : engine::FramePhase::EndOfFrame);
}

INSTANTIATE_TEST_SUITE_P(Frames, JumpFrames,
                         ::testing::Values(FrameCase{"Zero", 0, 0}, FrameCase{"Negative", -3, 0},
                                           FrameCase{"One", 1, 1}, FrameCase{"Three", 3, 3}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(Routines, EmptyActionsAreSkipped) {
    bool reached = false;
    CoroutineHelper::StartCoroutine("a", CoroutineHelper::DelayCoroutine(nullptr, nullptr, 0.01f));
    CoroutineHelper::StartCoroutine("b", CoroutineHelper::WaitCoroutine([] { return true; }, nullptr));
    auto* host = CoroutineHelper::Host();
    // Routines started directly on the host have no id, so they run beside "a" and "b", and
    // TearDown cannot stop them by id. The null first action must not keep the second from
    // running.
    host->StartRoutine(CoroutineHelper::JumpFrame(
        nullptr, [&] { reached = true; }, 1));
    host->StartRoutine(CoroutineHelper::DelayCoroutine(nullptr, 0));
    Frames(3);
    EXPECT_TRUE(reached);
}

TEST(RoutinesAcrossEngines, ANewEngineGetsANewHostAndForgetsTheOldIds) {
    std::vector<std::string> out;
    {
        Engine first{EngineOptions{.simulatedClock = true}};
        CoroutineHelper::StartCoroutine("kept", Ticker("old", &out));
        EXPECT_TRUE(CoroutineHelper::IsCoroutineInProcess("kept"));
    }
    // The first engine was destroyed with "kept" still registered, and nothing stopped that id.
    // `out` is declared before both engines, so it outlives the tickers that point to it.
    Engine second{EngineOptions{.simulatedClock = true}};
    CoroutineHelper::StartCoroutine("other", Ticker("new", &out));
    EXPECT_FALSE(CoroutineHelper::IsCoroutineInProcess("kept"));
    ASSERT_NE(CoroutineHelper::Host(), nullptr);
    second.RunFrame();
    // No frame ran in the first engine, so its ticker left only "old0". An "old1" here would mean
    // that a routine had crossed into the second engine.
    EXPECT_EQ(out, (std::vector<std::string>{"old0", "new0", "new1"}));
    // There is no TearDown in this test, so the endless ticker is stopped by hand.
    CoroutineHelper::StopCoroutine("other");
}

}  // namespace
