// Scene routines: progress, the half second of real time after an additive load, unloads.
#include "game/core/scene_helper.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

namespace {

using namespace engine;
using ZorvatGameplay::SceneHelper;

// Routines are started on a behaviour, so the tests need some component to run them; it has no
// work of its own.
class Host : public Behaviour {};

class SceneHelperTest : public ::testing::Test {
protected:
    // The scenes are registered by name with a function that fills them. The host is made
    // persistent because a single load removes the other scenes, and the routine would go with its
    // host.
    void SetUp() override {
        SceneManager::RegisterScene("Extra", [] { GameObject::Create("Extra Root"); });
        SceneManager::RegisterScene("Other", [] { GameObject::Create("Other Root"); });
        GameObject* go = GameObject::Create("Host");
        SceneManager::DontDestroyOnLoad(go);
        host = go->AddComponent<Host>();
    }
    // The time scale is static and outlives the test, so the 0 set by one test must not reach the
    // next.
    void TearDown() override { Time::SetTimeScale(1); }

    // A frame is 0.05 s, so the half second wait spans 10 frames; the loop lengths below are
    // chosen from that.
    Engine engine{EngineOptions{.simulatedClock = true, .frameTime = 0.05}};
    Host* host = nullptr;
};

// Filled by the callbacks through a reference, so it has to outlive the frames that are run. A
// finishedAt of -1 means that no finish has come yet.
struct Record {
    std::vector<float> progress;
    int starts = 0, finishes = 0;
    double finishedAt = -1;
    bool finishedAtEndOfFrame = false;
};

TEST_F(SceneHelperTest, AdditiveLoadReportsProgressThenFinishesHalfARealSecondAfterTheSceneIsReady) {
    Record r;
    Time::SetTimeScale(0);  // game time stands still: only real time may end the wait
    host->StartRoutine(SceneHelper::LoadAsyncAdditive(
        "Extra", [&r] { ++r.starts; }, [&r](float p) { r.progress.push_back(p); },
        [&r] {
            ++r.finishes;
            r.finishedAt = Time::realtimeSinceStartup();
        }));
    // Checked before a frame is run: the start callback fires inside StartRoutine.
    EXPECT_EQ(r.starts, 1);
    double readyAt = -1;
    // Forty frames are 2 s, well beyond the load and the half second after it, so a second finish
    // would show as well.
    for (int i = 0; i < 40; ++i) {
        engine.RunFrame();
        // Keeps the time of the first frame after which the scene can be found; the test on
        // readyAt stops later frames from overwriting it.
        if (readyAt < 0 && SceneManager::GetSceneByName("Extra")) readyAt = Time::realtimeSinceStartup();
    }
    // Exactly four reports are expected: 0, 1/3, 2/3 and 1, with no repeats while the routine
    // waits.
    ASSERT_EQ(r.progress.size(), 4u);
    EXPECT_FLOAT_EQ(r.progress[0], 0);
    EXPECT_NEAR(r.progress[1], 1.0f / 3, 1e-5);
    EXPECT_NEAR(r.progress[2], 2.0f / 3, 1e-5);
    EXPECT_FLOAT_EQ(r.progress[3], 1);
    ASSERT_GE(readyAt, 0);
    EXPECT_EQ(r.finishes, 1);
    EXPECT_GE(r.finishedAt - readyAt, 0.5 - 1e-9);
    // The routine can notice the end of its wait only when a frame runs, so it may be up to one
    // frame of 0.05 s late. The 1e-9 absorbs rounding.
    EXPECT_LE(r.finishedAt - readyAt, 0.5 + 0.05 + 1e-9);
    EXPECT_NE(SceneManager::GetSceneByName("Untitled"), nullptr);  // loaded beside the others
}

TEST_F(SceneHelperTest, ShortAdditiveFormsFinishOrEndOnceLoaded) {
    int finishes = 0;
    host->StartRoutine(SceneHelper::LoadAsyncAdditive("Extra", [&finishes] { ++finishes; }));
    RoutineHandle plain = host->StartRoutine(SceneHelper::LoadAsyncAdditive("Other"));
    // Five frames are 0.25 s: enough for the plain form to load and end, too short for the half
    // second before the callback. Twelve more make 0.85 s, by which time it has fired.
    for (int i = 0; i < 5; ++i) engine.RunFrame();
    EXPECT_NE(SceneManager::GetSceneByName("Other"), nullptr);
    EXPECT_FALSE(plain.IsRunning());
    EXPECT_EQ(finishes, 0);
    for (int i = 0; i < 12; ++i) engine.RunFrame();
    EXPECT_EQ(finishes, 1);
}

TEST_F(SceneHelperTest, SingleLoadReplacesTheLoadedScenes) {
    RoutineHandle load = host->StartRoutine(SceneHelper::LoadAsync("Extra"));
    for (int i = 0; i < 6; ++i) engine.RunFrame();
    EXPECT_FALSE(load.IsRunning());
    // The starting scene is gone, and the persistent host does not add to the count.
    EXPECT_EQ(SceneManager::SceneCount(), 1);
    EXPECT_NE(SceneManager::GetSceneByName("Extra"), nullptr);
}

TEST_F(SceneHelperTest, UnloadCallsBackAtTheEndOfTheFrameItIsDone) {
    SceneManager::LoadScene("Extra", LoadSceneMode::Additive);
    Record r;
    // A lambda cannot capture a member by name, so a local pointer to the engine is copied into
    // it.
    Engine* e = &engine;
    host->StartRoutine(SceneHelper::UnloadScene("Extra", [&r, e] {
        ++r.finishes;
        r.finishedAtEndOfFrame = e->Phase() == FramePhase::EndOfFrame;
    }));
    for (int i = 0; i < 4; ++i) engine.RunFrame();
    EXPECT_EQ(SceneManager::GetSceneByName("Extra"), nullptr);
    EXPECT_EQ(r.finishes, 1);
    EXPECT_TRUE(r.finishedAtEndOfFrame);
}

TEST_F(SceneHelperTest, UnknownScenesLogAndNeverFinish) {
    LogCapture log;
    int finishes = 0;
    host->StartRoutine(SceneHelper::LoadAsyncAdditive("Nowhere", [&finishes] { ++finishes; }));
    host->StartRoutine(SceneHelper::UnloadScene("Nowhere", [&finishes] { ++finishes; }));
    // Twenty frames are a full second, so a callback that was merely delayed would have come. The
    // two errors are one for the load and one for the unload.
    for (int i = 0; i < 20; ++i) engine.RunFrame();
    EXPECT_EQ(finishes, 0);
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 2);
}

}  // namespace
