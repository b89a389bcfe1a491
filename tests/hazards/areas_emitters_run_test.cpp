// The ten areas and emitters in a whole run of the Gameplay Scene: each record finds its pool,
// a revive rewinds and rebuilds them, and the unload gives every hazard back.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../run/run_fixture.h"
#include "content/content_registry.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/sprite.h"
#include "game/charts/song_data.h"
#include "game/run/pool_helper.h"

namespace {

using namespace ZorvatGameplay;
using Events = EventSystemHelper;

// Each of the ten kinds twice, at 3 s and at 6 s.
std::string TenKinds() {
    // Each entry is the inside of a JSON object without its braces and without a Timestamp,
    // because the loop below adds both. One entry can then serve at two song times.
    const std::string records[] = {
        R"("NoteID": 3, "PositionX": -5, "PositionY": 2, "Scale": 2, "WarningDuration": 1, "ShowDuration": 0.25, "LifeDuration": 1, "HideDuration": 0.25)",
        R"("NoteID": 24, "PositionX": 5, "PositionY": 2, "Scale": 2, "RandomPosition": true, "WarningDuration": 1, "ShowDuration": 0.25, "LifeDuration": 1, "ScaleUpInLife": true, "HideDuration": 0.25)",
        R"("NoteID": 9, "Rotation": 60, "SizeLazer": 0.6, "WarningDuration": 1, "ShowDuration": 0.25, "LifeDuration": 1, "HideDuration": 0.25)",
        R"("NoteID": 10, "PositionX": -4, "PositionY": -2.5, "Rotation": 30, "HeightScale": 0.5, "WarningDuration": 1, "ShowDuration": 0.25, "LifeDuration": 1, "HideDuration": 0.25)",
        R"("NoteID": 11, "PositionY": -4, "Scale": 0.4, "Direction": 1, "ScaleType": 1, "WarningDuration": 1, "ShowDuration": 0.5, "LifeDuration": 1, "HideDuration": 0.25)",
        R"("NoteID": 6, "PositionX": 4, "PositionY": -2.5, "Scale": 0.6, "ShowFromSide": true, "RandomSide": true, "WarningDuration": 1, "LifeCenterDuration": 0.3, "LifeBorderDuration": 0.6)",
        R"("NoteID": 19, "PositionX": -4, "PositionY": 1, "BulletCount": 12, "BulletSpace": 1.5, "RotateDuration": 1, "RotateSpeed": 18, "RotateWhenMove": true, "DelayMove": 0.1, "MoveDuration": 2, "MoveSpeed": 4, "MoveType": 2, "Amplitude": 0.3, "Frequency": 2)",
        R"("NoteID": 7, "PositionX": 4, "PositionY": 1.5, "ShowFromSide": true, "Side": 2, "WarningDuration": 1, "ShowDuration": 0.5, "BulletCount": 8, "MoveDuration": 2, "MoveType": 1, "MoveSpeed": 4, "Amplitude": 0.3, "Frequency": 2)",
        R"("NoteID": 12, "Scale": 0.5, "Side": 2, "BulletCount": 30, "RandomBulletSpeed": true, "BulletSpeedFrom": 3, "BulletSpeedTo": 6, "RandomBulletLifeTime": true, "BulletLifeTimeFrom": 2, "BulletLifeTimeTo": 3)",
        R"("NoteID": 13, "PositionX": 1, "FallDuration": 1, "LifeEffect": 0.5)"};
    std::string notes;
    // Two times for ten entries give 20 notes, written as a full set at 3 s followed by a full set
    // at 6 s, so the list stays in time order.
    for (float t : {3.0f, 6.0f})
        for (const std::string& r : records) {
            // The comma goes before every record but the first, since a trailing comma would make
            // the array invalid JSON.
            if (!notes.empty()) notes += ",\n";
            notes += "{\"Timestamp\": " + std::to_string(t) + ", " + r + "}";
        }
    return R"({"Song Infos": {"SongClip": "Clock", "Mode": 2}, "Notes": [)" + notes + "]}";
}

class AreasEmittersRunTest : public zorvat::testing::RunTest {
protected:
    // Registration happens in the constructor, so content and sprite loader are in place before
    // the test body loads the scene.
    AreasEmittersRunTest() {
        content::RegisterContent();
        engine::RegisterSpriteLoader();
    }
    // Advances frame by frame until the song reaches t. The frame cap ends the loop if the song
    // clock stands still, so a stalled run fails its expectations instead of hanging.
    void RunTo(NoteControllerGameplay* c, float t) {
        for (int i = 0; i < 100000 && c->SongTime() < t; ++i) Frames(1);
    }
};

TEST_F(AreasEmittersRunTest, EveryKindPlaysRevivesAndGoesBackToItsPool) {
    // Opened before the scene loads, so the counts at the end also cover warnings and errors
    // logged during loading.
    engine::LogCapture capture;
    // The song has to be set before the load, because the controller comes into being with the
    // scene and is only found afterwards.
    NoteControllerGameplay::SetRunSong(std::make_shared<SongData>(TenKinds(), "ten kinds"), SeasonID::Summer);
    engine::SceneManager::LoadScene("Gameplay Scene");
    auto* c = engine::SceneManager::FindObjectOfType<NoteControllerGameplay>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GameplayNotes().size(), 20u) << "a pool for each of the ten kinds";
    Events::EmitEvent(Events::PlayerFirstMove);
    // The save time of 2 s lies before the first notes at 3 s, so the revive has to rewind over
    // hazards that are already playing and build them again.
    Events::EmitEvent(Events::SetSaveTime, {2.0f});
    RunTo(c, 4.2f);  // inside every strike, bullets in flight
    Events::EmitEvent(Events::PlayerCanRevive);
    // Gives the revive time to run through. The song then stands at exactly 2 s, the save time,
    // and moves on only after the next first move.
    Frames(330);
    EXPECT_FLOAT_EQ(c->SongTime(), 2);
    Events::EmitEvent(Events::PlayerFirstMove);
    // Past the last window. The longest is the circle of bullets at 6 s: its twelfth bullet leaves
    // at 6 + 12 * 0.1 = 7.2 and flies for 2 s, until 9.2.
    RunTo(c, 9.5f);
    Events::EmitEvent(Events::StartUnloadGameplay);
    EXPECT_EQ(capture.CountLevel(engine::LogLevel::Warning), 0);
    EXPECT_EQ(capture.CountLevel(engine::LogLevel::Error), 0);
    int made = 0;
    // After the unload no pool may still count an active hazard. The sum over all pools shows
    // whether the revive made new ones.
    for (const auto& [id, pool] : PoolHelper::Instance()->NotePool) {
        made += pool->CountAll();
        EXPECT_EQ(pool->CountActive(), 0) << NoteIDName(id);
    }
    // One object for each of the 20 notes, although the first set was played twice: the rebuild
    // reuses what the pools hold.
    EXPECT_EQ(made, 20);
}

}  // namespace
