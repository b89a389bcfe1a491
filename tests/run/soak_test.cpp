// A hundred runs of "Clock" one after another in one process, each played by a scripted stick until
// it ends and then replayed as the end screen's Replay does: the hazards all go back to their
// pools each time, the next run makes no object more than the first, and the heap stays flat.
#include <gtest/gtest.h>

#include <malloc.h>
#include <sys/resource.h>

#include <cstdio>
#include <set>

#include "content/content_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics_world.h"
#include "engine/render/sprite.h"
#include "game/charts/song_description.h"
#include "game/run/pool_helper.h"
#include "run_fixture.h"

namespace {

using namespace ZorvatGameplay;
using Events = EventSystemHelper;

bool ended = false;
void OnEnd(const EventPayload&) {
    ended = true;
}
// No offer screen here: the advert revive is declined, as its No button declines it.
void OnCanReviveADS(const EventPayload&) {
    Events::EmitEvent(Events::TimeSurvivorCheckUI);
    ended = true;
}

// Bytes the heap holds for the program, freed blocks not counted.
std::size_t HeapInUse() {
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

long PeakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The sanitizer's build plays ten: it checks each run's objects as closely, twenty times slower.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kRuns = 10;
#else
constexpr int kRuns = 100;
#endif

int CountTree(const engine::GameObject& object) {
    int count = 1;
    for (int i = 0; i < object.ChildCount(); ++i) count += CountTree(*object.GetChild(i));
    return count;
}

// Objects of the loaded scenes, switched on or off, and of the pools that outlive them.
int LiveObjects() {
    int count = 0;
    for (int s = 0; s < engine::SceneManager::SceneCount(); ++s) {
        const engine::Scene* scene = engine::SceneManager::GetSceneAt(s);
        for (int r = 0; r < scene->RootCount(); ++r) count += CountTree(*scene->GetRoot(r));
    }
    if (PoolHelper* pools = PoolHelper::Instance()) count += CountTree(*pools->GetGameObject());
    return count;
}

class RunSoakTest : public zorvat::testing::RunTest {
protected:
    // Frames of 1/30 s keep a hundred whole runs quick; the run is the same at any frame rate.
    RunSoakTest() : RunTest(1.0 / 30) {
        engine.AddSubsystem(std::make_unique<engine::InputSystem>(true))->SetPlatformDevices(false);
        engine.AddSubsystem(std::make_unique<engine::PhysicsWorld>());
        content::RegisterContent();
        engine::RegisterSpriteLoader();
        SongDescription::Instance()->Initialize();
        Events::StartListening(Events::PlayerEndGame, &OnEnd);
        Events::StartListening(Events::PlayerCanReviveADS, &OnCanReviveADS);
    }

    // Plays the loaded run until it ends: every two seconds the stick is pushed for a fifth of a
    // second, to the right and to the left in turn, which starts the song again after a revive
    // and keeps the avatar near the middle, where the hazards find it. Answers the frames played.
    int PlayToTheEnd() {
        ended = false;
        int frame = 0;
        for (; !ended && frame < 20000; ++frame) {
            const int phase = frame % 60;
            const float x = phase < 6 ? ((frame / 60) % 2 ? -1.0f : 1.0f) : 0.0f;
            engine::InputSystem::Current()->FeedScriptedMove({x, 0});
            Frames(1);
        }
        return frame;
    }
};

TEST_F(RunSoakTest, AHundredRunsWithReplaysGiveEveryHazardBackAndKeepObjectsAndMemoryFlat) {
    NoteControllerGameplay::SetRunSong("Clock", SeasonID::Spring);
    engine::SceneManager::LoadScene("Gameplay Scene");
    Frames(1);
    const int objects = LiveObjects();
    std::size_t taken = 0, heapAfterWarmUp = 0;
    long peakAfterWarmUp = 0;
    for (int run = 1; run <= kRuns; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        auto* c = engine::SceneManager::FindObjectOfType<NoteControllerGameplay>();
        ASSERT_NE(c, nullptr);
        if (run == 1) taken = c->GameplayNotes().size();
        ASSERT_EQ(c->GameplayNotes().size(), taken) << "a fresh run takes one hazard per record";
        engine::LogCapture capture;
        const int frames = PlayToTheEnd();
        ASSERT_TRUE(ended) << "the run did not end in " << frames << " frames";

        // Replay: the run gives its hazards back, then the scene is loaded again.
        Events::EmitEvent(Events::StartUnloadGameplay);
        EXPECT_EQ(capture.CountLevel(engine::LogLevel::Error), 0) << "no hazard returned twice";
        PoolHelper* pools = PoolHelper::Instance();
        std::size_t made = 0;
        for (const auto& [id, pool] : pools->NotePool) {
            made += pool->CountAll();
            EXPECT_EQ(pool->CountActive(), 0) << NoteIDName(id);
        }
        EXPECT_EQ(made, taken) << "one copy per record, none lost or doubled";
        std::set<const engine::GameObject*> idle;
        for (int i = 0; i < pools->GetGameObject()->ChildCount(); ++i) {
            const engine::GameObject* child = pools->GetGameObject()->GetChild(i);
            EXPECT_FALSE(child->ActiveSelf());
            idle.insert(child);
        }
        EXPECT_EQ(idle.size(), taken);

        NoteControllerGameplay::SetRunSong("Clock", SeasonID::Spring);
        engine::SceneManager::LoadScene("Gameplay Scene");
        Frames(1);
        EXPECT_EQ(LiveObjects(), objects) << "the replay made objects that stay";
        if (run == 10) heapAfterWarmUp = HeapInUse(), peakAfterWarmUp = PeakKilobytes();
        if (run % 10 == 0)
            std::printf("run %d: %d frames, %d live objects, heap in use %zu KB, peak %ld KB\n", run, frames,
                        LiveObjects(), HeapInUse() / 1024, PeakKilobytes());
    }
#if !defined(__SANITIZE_ADDRESS__)
    // Past the first runs (caches and pools at their size) ninety more runs add nothing that stays.
    // The sanitizer's allocator keeps freed blocks on purpose, so only a plain build can tell.
    EXPECT_LE(HeapInUse(), heapAfterWarmUp + 64 * 1024);
    EXPECT_LE(PeakKilobytes(), peakAfterWarmUp + 1024);
#else
    (void)heapAfterWarmUp, (void)peakAfterWarmUp;
#endif
}

}  // namespace
