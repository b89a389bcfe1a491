// Routines: the first step inside the start call, every awaitable, stopping, and ending with the host.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "tests/core/core_fixture.h"

namespace {

using engine::FramePhase;
using engine::GameObject;
using engine::Routine;
using engine::RoutineHandle;
using engine::Time;
using zorvat::testing::CoreTest;
using zorvat::testing::Journal;
using zorvat::testing::Recorder;

using Routines = CoreTest;

// "<label>@<frame>/<phase>" for every step, so that a test sees where each resumption ran.
std::string Where(const std::string& label) {
    // Needs a current engine, since both the frame number and the phase are read at the moment of
    // the call.
    return label + "@" + std::to_string(Time::frameCount()) + "/" +
           std::to_string(static_cast<int>(engine::Engine::Current()->Phase()));
}
// The phase numbers are taken from the enum, so the expected strings follow it if its values
// change.
const std::string kRoutines = std::to_string(static_cast<int>(FramePhase::Routines));
const std::string kEnd = std::to_string(static_cast<int>(FramePhase::EndOfFrame));
const std::string kIdle = std::to_string(static_cast<int>(FramePhase::Idle));

// The routine writes through a bare pointer across several frames, so the journal must outlive it.
Routine Awaits(Journal* out) {
    out->push_back(Where("start"));
    co_await engine::NextFrame();
    out->push_back(Where("next"));
    co_await engine::EndOfFrame();
    out->push_back(Where("end"));
    co_await engine::NextFrame();
    out->push_back(Where("next"));
}

// StartRoutine runs the body up to its first co_await, at frame 0 outside any phase. In frame 1
// the routine resumes in the routines phase and then again at the end of that same frame. A
// NextFrame awaited at the end of frame 1 resumes in frame 2.
TEST_F(Routines, TheFirstStepRunsInsideTheStartCallAndEachWaitEndsWhereItShould) {
    Recorder* host = Make("host");
    host->logUpdates = false;
    Journal out;
    RoutineHandle handle = host->StartRoutine(Awaits(&out));
    EXPECT_EQ(out, (Journal{"start@0/" + kIdle}));
    EXPECT_TRUE(handle.IsRunning());
    Frames(2);
    EXPECT_EQ(out,
              (Journal{"start@0/" + kIdle, "next@1/" + kRoutines, "end@1/" + kEnd, "next@2/" + kRoutines}));
    EXPECT_FALSE(handle.IsRunning());
}

// Both kinds of wait report their end on the real clock, so one scale can judge them. The callers
// preset the result to -1, which stays there while the wait is unfinished.
Routine WaitsSeconds(float seconds, bool real, double* doneAt) {
    if (real) {
        co_await engine::WaitRealSeconds(seconds);
    } else {
        co_await engine::WaitSeconds(seconds);
    }
    *doneAt = Time::realtimeSinceStartup();
}

TEST_F(Routines, GameSecondsFollowTheTimeScaleAndRealSecondsDoNot) {
    Recorder* host = Make("host");
    host->logUpdates = false;
    double game = -1, real = -1, zero = -1;
    host->StartRoutine(WaitsSeconds(0.1f, false, &game));
    host->StartRoutine(WaitsSeconds(0.1f, true, &real));
    host->StartRoutine(WaitsSeconds(0.0f, false, &zero));
    EXPECT_LT(zero, 0) << "even no time waits for the next frame";
    // At half speed 0.1 s of game time takes 0.2 s, or 20 frames, while the real wait takes 10.
    // The 30 frames cover both.
    Time::SetTimeScale(0.5f);
    Frames(30);  // 0.3 s real, 0.15 s of game time
    // Each wait ends in the first frame that reaches its time (float sums may need one more).
    const auto endsNear = [](double at, double expected) {
        // The upper bound allows one extra frame of 0.01 s; the 1e-6 on either side absorbs
        // rounding.
        return at >= expected - 1e-6 && at <= expected + 0.01 + 1e-6;
    };
    EXPECT_NEAR(zero, 0.01, 1e-6);
    EXPECT_PRED2(endsNear, real, 0.1);
    EXPECT_PRED2(endsNear, game, 0.2) << "0.1 s of game time at half speed";

    Time::SetTimeScale(0);
    double frozen = -1;
    host->StartRoutine(WaitsSeconds(0.01f, false, &frozen));
    // Ten frames are 0.1 s of real time, ten times the wait that was asked for, yet none of it
    // counts as game time.
    Frames(10);
    EXPECT_LT(frozen, 0) << "game time stands still at scale 0";
}

Routine WaitsUntil(const bool* flag, int* checks, Journal* out) {
    // The capture copies the pointers, not what they point to, so each test reads the flag's
    // current value and the count reaches the caller.
    co_await engine::WaitUntil([=] {
        ++*checks;
        return *flag;
    });
    out->push_back(Where("open"));
}

// The condition is already true at the start but is not looked at inside the start call. With the
// flag cleared, three frames make three tests. The fourth test, in frame 4, succeeds, and the
// fifth frame tests nothing more.
TEST_F(Routines, WaitUntilTestsOncePerFrameFromTheNextFrame) {
    Recorder* host = Make("host");
    host->logUpdates = false;
    bool flag = true;
    int checks = 0;
    Journal out;
    host->StartRoutine(WaitsUntil(&flag, &checks, &out));
    EXPECT_EQ(checks, 0);
    EXPECT_TRUE(out.empty());
    flag = false;
    Frames(3);
    EXPECT_EQ(checks, 3);
    flag = true;
    Frames(2);
    EXPECT_EQ(checks, 4);
    EXPECT_EQ(out, (Journal{"open@4/" + kRoutines}));
}

Routine Inner(Journal* out) {
    out->push_back("inner-1");
    co_await engine::NextFrame();
    out->push_back("inner-2");
}

Routine Outer(Journal* out) {
    out->push_back("outer-1");
    co_await Inner(out);
    out->push_back("outer-2");
    co_await Inner(out);
    out->push_back("outer-3");
}

// Nesting costs no frames of its own. When the inner routine ends, the outer one goes on in the
// same step, and a second Inner runs at once up to its own NextFrame. That is why a single frame
// adds three entries.
TEST_F(Routines, AwaitingARoutineRunsItToItsEndInside) {
    Recorder* host = Make("host");
    Journal out;
    RoutineHandle handle = host->StartRoutine(Outer(&out));
    EXPECT_EQ(out, (Journal{"outer-1", "inner-1"}));
    Frames(1);
    EXPECT_EQ(out, (Journal{"outer-1", "inner-1", "inner-2", "outer-2", "inner-1"}));
    Frames(1);
    EXPECT_EQ(out.back(), "outer-3");
    EXPECT_FALSE(handle.IsRunning());
}

// The operation is taken as a shared pointer by value, so the suspended routine keeps it alive
// however long the wait lasts.
Routine WaitsForLoad(std::shared_ptr<engine::AsyncOperation> op, Journal* out) {
    co_await engine::WaitFor(op);
    out->push_back(op->IsDone() ? "loaded" : "early");
}

TEST_F(Routines, WaitForEndsOnceTheOperationIsDone) {
    engine::SceneManager::RegisterScene("Next", [] {});
    Recorder* host = Make("host");
    // This load replaces the loaded scenes. Without the mark the host would be destroyed with its
    // scene, and the waiting routine would end before it could report.
    engine::SceneManager::DontDestroyOnLoad(host->GetGameObject());
    auto op = engine::SceneManager::LoadSceneAsync("Next");
    Journal out;
    host->StartRoutine(WaitsForLoad(op, &out));
    // The limit of ten frames turns a load that never finishes into a failed comparison instead of
    // an endless loop.
    for (int i = 0; i < 10 && out.empty(); ++i) Frames(1);
    EXPECT_EQ(out, (Journal{"loaded"}));
}

// Counts the frames of routines that are destroyed.
struct Guard {
    int* released;
    ~Guard() { ++*released; }
};

Routine Forever(int* steps, int* released) {
    // The guard lives in the coroutine's own frame. The loop never leaves by itself, so the
    // destructor runs when the suspended frame is destroyed from outside.
    Guard guard{released};
    for (;;) {
        ++*steps;
        co_await engine::NextFrame();
    }
}

// Takes a pointer to the handle because the first step runs before StartRoutine has returned one.
// The handle is read after the first NextFrame, by which time the caller has stored it.
Routine StopsItself(RoutineHandle* self, Recorder* host, Journal* out) {
    out->push_back("before");
    co_await engine::NextFrame();
    // Stopping does not cut off the step that is running. The body continues to its next co_await
    // and is never resumed from there.
    host->StopRoutine(*self);
    out->push_back("rest of the step");
    co_await engine::NextFrame();
    out->push_back("never");
}

TEST_F(Routines, StoppedRoutinesEndAndReleaseTheirFrames) {
    Recorder* host = Make("host");
    int steps = 0, released = 0;
    RoutineHandle one = host->StartRoutine(Forever(&steps, &released));
    host->StartRoutine(Forever(&steps, &released));
    Frames(2);
    // Two routines each take one step inside the start call and one in each of two frames: 2 x 3 =
    // 6.
    EXPECT_EQ(steps, 6);
    host->StopRoutine(one);
    EXPECT_FALSE(one.IsRunning());
    EXPECT_EQ(released, 1);
    Frames(1);
    // One routine is left, so the frame adds a single step.
    EXPECT_EQ(steps, 7);
    host->StopAllRoutines();
    EXPECT_EQ(released, 2);
    Frames(1);
    EXPECT_EQ(steps, 7);

    Journal out;
    RoutineHandle self;
    self = host->StartRoutine(StopsItself(&self, host, &out));
    Frames(3);
    EXPECT_EQ(out, (Journal{"before", "rest of the step"}));
    EXPECT_FALSE(self.IsRunning());
}

// Compares three ways a host can drop out. Destruction ends the routine when it is carried out,
// deactivation ends it inside the call, and disabling the component leaves it running.
TEST_F(Routines, ARoutineEndsWithItsHost) {
    Recorder* destroyed = Make("destroyed");
    Recorder* deactivated = Make("deactivated");
    Recorder* disabled = Make("disabled");
    int destroyedSteps = 0, deactivatedSteps = 0, disabledSteps = 0, released = 0;
    RoutineHandle a = destroyed->StartRoutine(Forever(&destroyedSteps, &released));
    RoutineHandle b = deactivated->StartRoutine(Forever(&deactivatedSteps, &released));
    disabled->StartRoutine(Forever(&disabledSteps, &released));

    Destroy(destroyed->GetGameObject());
    deactivated->GetGameObject()->SetActive(false);
    disabled->SetEnabled(false);
    EXPECT_FALSE(b.IsRunning()) << "deactivation stops at once";
    Frames(3);
    EXPECT_FALSE(a.IsRunning());
    EXPECT_EQ(released, 2);
    // One step at the start and one in the first frame, at whose end the object goes.
    EXPECT_EQ(destroyedSteps, 2) << "a pending destruction still lets the frame's step run";
    EXPECT_EQ(deactivatedSteps, 1);
    // One step at the start plus one in each of three frames.
    EXPECT_EQ(disabledSteps, 4) << "a disabled host keeps its routines";

    deactivated->GetGameObject()->SetActive(true);
    Frames(1);
    EXPECT_EQ(deactivatedSteps, 1) << "reactivation does not bring them back";
}

TEST_F(Routines, AnInactiveHostStartsNothing) {
    Recorder* host = Make("host");
    host->GetGameObject()->SetActive(false);
    engine::LogCapture log;
    int steps = 0, released = 0;
    RoutineHandle handle = host->StartRoutine(Forever(&steps, &released));
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(steps, 0);
    // The body never began, so no guard was constructed and there is none to release.
    EXPECT_EQ(released, 0);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 1);
}

}  // namespace
