// The charts that ship with the game, and the table of hazard templates.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/audio/audio_clip.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/store/resource_store.h"
#include "game/charts/note_id_templates.h"
#include "game/charts/song_description.h"
#include "game/prefs/pref_controller.h"
#include "tests/support/temp_assets.h"

namespace {

using namespace ZorvatGameplay;

class StarterCharts : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ResourceStore::UseDefaultRoots();
        SongDescription::ReleaseInstance();
        ASSERT_NE(SongDescription::Instance(), nullptr) << "the catalogue's data asset ships in assets/";
        SongDescription::Instance()->Initialize();
    }
    void TearDown() override { SongDescription::ReleaseInstance(); }
};

TEST_F(StarterCharts, CoverEveryKindOnTheBeat) {
    std::set<int> kinds;
    for (const char* id : {"Clock", "Lantern"}) {
        SCOPED_TRACE(id);
        auto song = SongDescription::GetSongData(id);
        ASSERT_NE(song, nullptr);
        ASSERT_GT(song->SongBpm(), 0.0f);
        EXPECT_GE(static_cast<int>(song->SongMode()), 1);
        EXPECT_LE(static_cast<int>(song->SongMode()), 5);
        const double beat = 60.0 / song->SongBpm();
        int checkpoints = 0;
        for (const auto& record : song->NoteDatas()) {
            kinds.insert(static_cast<int>(record->NoteID));
            if (record->NoteID == NoteID::Save) ++checkpoints;
            double beats = record->Timestamp / beat;
            EXPECT_NEAR(beats, std::round(beats), 1e-4) << record->ClassName() << " at " << record->Timestamp;
            EXPECT_GE(record->Timestamp, 0.0f);
            EXPECT_LT(record->Timestamp, 60.0f + 1e-4f);
        }
        EXPECT_GE(checkpoints, 2);
    }
    std::set<int> all;
    for (int k = kFirstNoteID; k <= kLastNoteID; ++k) all.insert(k);
    EXPECT_EQ(kinds, all);
}

TEST_F(StarterCharts, TheDefaultSongIsClock) {
    PrefController::CurrentSongID("Clock");
    ASSERT_NE(SongDescription::GetSongData(), nullptr);
    EXPECT_EQ(SongDescription::GetSongData()->SongBpm(), 120.0f);
    EXPECT_EQ(SongDescription::GetNextSong(), SongDescription::GetSongData("Lantern"));
}

TEST_F(StarterCharts, ClipsComeFromTheGeneratedAssetsAndOutlastTheCharts) {
    if (!engine::ResourceStore::FindFile("Gameplay Data/Clock", {".wav", ".ogg"}))
        GTEST_SKIP() << "the songs' audio has not been rendered in this build tree";
    for (const char* id : {"Clock", "Lantern"}) {
        SCOPED_TRACE(id);
        auto song = SongDescription::GetSongData(id);
        ASSERT_NE(song->SongClip(), nullptr);
        EXPECT_GE(song->SongClip()->Length(), 60.0f);
        for (const auto& record : song->NoteDatas()) EXPECT_LT(record->Timestamp + 4, song->SongClip()->Length());
    }
    PrefController::CurrentSongID("Clock");
    EXPECT_FLOAT_EQ(SongDescription::GetMaxTimeOfCurrentSong(),
                    SongDescription::GetSongData("Clock")->SongClip()->Length());
}

TEST(NoteIDTemplatesTable, TemplatesAreFoundThroughTheResourceStore) {
    zorvat::testing::TempAssets assets;
    assets.Write("Data/NoteIDTemplates.json", R"({"class": "NoteIDTemplates", "IDAndTemplates": [
        {"ID": 1, "Template": "Test Hazards/Arrow"}, {"ID": 4, "Template": "Test Hazards/Missing"},
        {"ID": 1, "Template": "Test Hazards/Second"}]})");
    NoteIDTemplates::ReleaseInstance();
    engine::Engine engine{engine::EngineOptions{.simulatedClock = true}};
    engine::ResourceStore::RegisterTemplate("Test Hazards/Arrow",
                                            [] { return engine::GameObject::CreateTemplate("Arrow"); });
    engine::ResourceStore::RegisterTemplate("Test Hazards/Second",
                                            [] { return engine::GameObject::CreateTemplate("Second"); });

    ASSERT_NE(NoteIDTemplates::Instance(), nullptr);
    EXPECT_EQ(NoteIDTemplates::Instance()->IDAndTemplates.size(), 3u);
    engine::GameObject* arrow = NoteIDTemplates::GetTemplate(NoteID::Arrow);
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->Name(), "Arrow") << "the first entry of a kind wins";
    EXPECT_EQ(NoteIDTemplates::GetTemplate(NoteID::Dot), nullptr) << "no template under that path";
    EXPECT_EQ(NoteIDTemplates::GetTemplate(NoteID::Square), nullptr) << "no entry";
    NoteIDTemplates::ReleaseInstance();
}

TEST(NoteIDTemplatesTable, TheShippedTableNamesEveryKindOnce) {
    engine::ResourceStore::UseDefaultRoots();
    NoteIDTemplates::ReleaseInstance();
    ASSERT_NE(NoteIDTemplates::Instance(), nullptr);
    std::set<int> kinds;
    for (const IDAndTemplate& entry : NoteIDTemplates::Instance()->IDAndTemplates) {
        EXPECT_TRUE(kinds.insert(static_cast<int>(entry.ID)).second) << static_cast<int>(entry.ID);
        EXPECT_TRUE(engine::ResourceStore::IsValidPath(entry.Template)) << entry.Template;
    }
    EXPECT_EQ(kinds.size(), 24u);
    NoteIDTemplates::ReleaseInstance();
}

}  // namespace
