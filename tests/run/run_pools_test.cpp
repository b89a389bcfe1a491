// A whole run of the starter chart "Clock" in the Gameplay Scene, with a checkpoint, a free revive
// and an advert revive: when it unloads, every hazard is back in its pool exactly once.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "content/content_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/sprite.h"
#include "game/charts/song_description.h"
#include "game/player/player.h"
#include "game/run/pool_helper.h"
#include "run_fixture.h"

namespace {

using namespace ZorvatGameplay;
using Events = EventSystemHelper;

class RunPoolsTest : public zorvat::testing::RunTest {
protected:
    RunPoolsTest() {
        content::RegisterContent();
        engine::RegisterSpriteLoader();
        SongDescription::Instance()->Initialize();
        Player::Practice = true;  // the avatar stands still: only the test's revives happen
    }
    ~RunPoolsTest() override { Player::Practice = false; }
    void RunTo(NoteControllerGameplay* c, float t) {
        for (int i = 0; i < 100000 && c->SongTime() < t; ++i) Frames(1);
    }
};

TEST_F(RunPoolsTest, EveryHazardGoesBackToItsPoolExactlyOnceAfterARunWithTwoRevives) {
    engine::LogCapture capture;
    NoteControllerGameplay::SetRunSong("Clock", SeasonID::Autumn);
    engine::SceneManager::LoadScene("Gameplay Scene");
    auto* c = engine::SceneManager::FindObjectOfType<NoteControllerGameplay>();
    ASSERT_NE(c, nullptr);
    const std::size_t taken = c->GameplayNotes().size();
    ASSERT_GT(taken, 20u);

    Events::EmitEvent(Events::PlayerFirstMove);  // as the avatar's first move
    RunTo(c, 12);
    ASSERT_GE(c->SongTime(), 12);
    Events::EmitEvent(Events::SetSaveTime, {10.0f});
    RunTo(c, 20);
    Events::EmitEvent(Events::PlayerCanRevive);
    Frames(330);
    EXPECT_FLOAT_EQ(c->SongTime(), 10);
    const std::size_t afterFirst = c->GameplayNotes().size();
    EXPECT_LT(afterFirst, taken);
    Events::EmitEvent(Events::PlayerFirstMove);
    RunTo(c, 40);
    ASSERT_GE(c->SongTime(), 40);
    Events::EmitEvent(Events::PauseGameplay);
    Events::EmitEvent(Events::SuccessReviveADS);
    Frames(330);
    EXPECT_FLOAT_EQ(c->SongTime(), 10);
    Events::EmitEvent(Events::PlayerFirstMove);
    RunTo(c, 14);

    Events::EmitEvent(Events::StartUnloadGameplay);
    EXPECT_EQ(capture.CountLevel(engine::LogLevel::Error), 0) << "no hazard returned twice";
    PoolHelper* pools = PoolHelper::Instance();
    int made = 0;
    std::set<const engine::GameObject*> idle;
    for (const auto& [id, pool] : pools->NotePool) {
        made += pool->CountAll();
        EXPECT_EQ(pool->CountActive(), 0) << NoteIDName(id);
    }
    EXPECT_EQ(made, static_cast<int>(taken)) << "one copy per record, none lost or doubled";
    for (int i = 0; i < pools->GetGameObject()->ChildCount(); ++i) {
        const engine::GameObject* child = pools->GetGameObject()->GetChild(i);
        EXPECT_FALSE(child->ActiveSelf());
        idle.insert(child);
    }
    EXPECT_EQ(idle.size(), taken);

    // The next run, in place of this one, takes the same objects again and makes none.
    engine::SceneManager::LoadScene("Gameplay Scene");
    Frames(1);
    ASSERT_EQ(PoolHelper::Instance(), pools) << "the pools survive the run's scene";
    for (const auto& [id, pool] : pools->NotePool) EXPECT_EQ(pool->CountInactive(), 0) << NoteIDName(id);
    made = 0;
    for (const auto& [id, pool] : pools->NotePool) made += pool->CountAll();
    EXPECT_EQ(made, static_cast<int>(taken));
}

}  // namespace
