// The order of one frame, the clocks and the simulated clock.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "tests/core/core_fixture.h"

namespace {

using engine::Engine;
using engine::EngineOptions;
using engine::GameObject;
using engine::Routine;
using engine::Time;
using zorvat::testing::Journal;

// Shared by the subsystem, the behaviour and the routine below, so their calls land in one
// sequence. They write without a null check, so it must be set before an engine runs them.
Journal* frameLog = nullptr;

class Probe : public engine::Subsystem {
public:
    void BeginFrame() override { frameLog->push_back("events"); }
    // The step length is part of the entry, so the expected journal checks the value passed as
    // well as the position.
    void FixedStep(float dt) override { frameLog->push_back("physics " + std::to_string(dt)); }
    void AfterUpdate() override { frameLog->push_back("tweens"); }
    void Render() override { frameLog->push_back("render"); }
    void EndFrame() override { frameLog->push_back("end"); }
};

class Steps : public engine::Behaviour {
public:
    void Start() override { frameLog->push_back("Start"); }
    void EarlyUpdate() override { frameLog->push_back("EarlyUpdate"); }
    void FixedUpdate() override { frameLog->push_back("FixedUpdate"); }
    void Update() override { frameLog->push_back("Update"); }
    void LateUpdate() override { frameLog->push_back("LateUpdate"); }
    void OnDestroy() override { frameLog->push_back("destroyed"); }
};

// Each pass writes once after a NextFrame wait and once after an EndOfFrame wait. The loop has no
// end of its own, and nothing is written before the first wait.
Routine Resumes() {
    for (;;) {
        co_await engine::NextFrame();
        frameLog->push_back("routine");
        co_await engine::EndOfFrame();
        frameLog->push_back("end-of-frame routine");
    }
}

TEST(FrameOrder, OneFrameRunsEveryStageInOrder) {
    Journal log;
    frameLog = &log;
    {
        // The frame time equals the physics step, so exactly one physics step falls into the
        // frame.
        Engine engine{EngineOptions{.simulatedClock = true, .frameTime = 0.02, .fixedDeltaTime = 0.02f}};
        engine.AddSubsystem(std::make_unique<Probe>());
        auto* steps = GameObject::Create("S")->AddComponent<Steps>();
        steps->StartRoutine(Resumes());
        // Requested before the frame starts, yet the object still goes through every stage. It is
        // destroyed after the end-of-frame routines and before the subsystems' EndFrame.
        Destroy(steps->GetGameObject());
        engine.RunFrame();
        EXPECT_EQ(log, (Journal{"events", "Start", "EarlyUpdate", "FixedUpdate",
                                "physics " + std::to_string(0.02f), "Update", "routine", "tweens",
                                "LateUpdate", "render", "end-of-frame routine", "destroyed", "end"}));
    }
    // Cleared only after the inner scope has destroyed the engine, so objects that go down with it
    // still have a journal to write to.
    frameLog = nullptr;
}

TEST(Clocks, TheSimulatedClockAdvancesByTheFrameTime) {
    Engine engine{EngineOptions{.simulatedClock = true, .frameTime = 0.25, .fixedDeltaTime = 0.05f}};
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_EQ(Time::time(), 0.0f);
    engine.RunFrame();
    EXPECT_EQ(Time::frameCount(), 1);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.25f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.05f);

    // The scale affects the second frame only: its delta is 0.25 * 2 = 0.5, so scaled time is 0.25
    // + 0.5 = 0.75 while unscaled time is 0.25 + 0.25 = 0.5.
    Time::SetTimeScale(2);
    engine.RunFrame();
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.5f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.25f);
    EXPECT_FLOAT_EQ(Time::time(), 0.75f);
    EXPECT_FLOAT_EQ(Time::unscaledTime(), 0.5f);
    EXPECT_DOUBLE_EQ(Time::realtimeSinceStartup(), 0.5);
    // The scale becomes 0 and does not stay at the earlier 2.
    Time::SetTimeScale(-1);
    EXPECT_EQ(Time::timeScale(), 0.0f) << "a negative scale is refused";
}

TEST(Clocks, ALongFrameCountsAsAThirdOfASecondAndCapsThePhysicsSteps) {
    // Two seconds would hold 200 physics steps of 0.01, and even a third of a second holds about
    // 33, so the limit on steps per frame decides the count.
    Engine engine{EngineOptions{.simulatedClock = true, .frameTime = 2.0, .fixedDeltaTime = 0.01f}};
    int fixed = 0;
    struct Counter : engine::Behaviour {
        int* n = nullptr;
        float seen = 0;
        void FixedUpdate() override {
            ++*n;
            // Sampled inside the callback, because after the frame deltaTime reads the frame's own
            // value again.
            seen = Time::deltaTime();
        }
    };
    auto* counter = GameObject::Create("C")->AddComponent<Counter>();
    // FixedUpdate dereferences this pointer, so it is set before the first frame runs.
    counter->n = &fixed;
    engine.RunFrame();
    EXPECT_NEAR(Time::deltaTime(), 1.0f / 3.0f, 1e-6);
    EXPECT_DOUBLE_EQ(Time::realtimeSinceStartup(), 2.0) << "real time is not capped";
    EXPECT_EQ(fixed, engine.Options().maxFixedStepsPerFrame);
    EXPECT_FLOAT_EQ(counter->seen, 0.01f) << "deltaTime reads the physics step inside FixedUpdate";
}

// Plays the same frames twice with the same seed; everything random must repeat.
std::vector<float> Play(std::uint64_t seed) {
    // The random source is reached through static calls, so a run repeats only because each new
    // engine starts it from the given seed.
    Engine engine{EngineOptions{.simulatedClock = true, .seed = seed}};
    std::vector<float> draws;
    for (int i = 0; i < 50; ++i) {
        engine.RunFrame();
        // Adding a float draw and an integer draw from 0 to 9 lets a change in either one alter
        // the recorded run.
        draws.push_back(engine::Random::Range(-1.0f, 1.0f) +
                        static_cast<float>(engine::Random::Range(0, 10)));
    }
    return draws;
}

TEST(Clocks, TheSameSeedGivesTheSameRun) {
    EXPECT_EQ(Play(7), Play(7));
    EXPECT_NE(Play(7), Play(8));
}

TEST(RandomSource, RangesStayInBounds) {
    engine::Random::Seed(3);
    bool sawLow = false, sawHigh = false;
    // With only three possible integers, 2000 draws are ample to meet both ends, and the fixed
    // seed makes the outcome the same on every run.
    for (int i = 0; i < 2000; ++i) {
        const int v = engine::Random::Range(2, 5);
        ASSERT_GE(v, 2);
        ASSERT_LT(v, 5);
        sawLow |= v == 2;
        // The integer range leaves out its upper bound, so Range(2, 5) gives 2, 3 or 4 and the
        // highest value to wait for is 4. The float range may return either bound.
        sawHigh |= v == 4;
        const float f = engine::Random::Range(-0.5f, 0.5f);
        ASSERT_GE(f, -0.5f);
        ASSERT_LE(f, 0.5f);
    }
    EXPECT_TRUE(sawLow && sawHigh);
    // An empty or reversed range returns its first argument, so both calls give 5.
    EXPECT_EQ(engine::Random::Range(5, 5), 5);
    EXPECT_EQ(engine::Random::Range(5, 1), 5);
}

}  // namespace
