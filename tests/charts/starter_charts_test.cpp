// The charts that ship with the game, and the table of hazard templates.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>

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

// The catalogue is a shared instance, so it is dropped before each test and again after it. Each
// test then starts from a newly fetched catalogue and leaves none of its own behind.
class StarterCharts : public ::testing::Test {
protected:
    void SetUp() override {
        // The roots are set before the catalogue is asked for, because its data asset is looked up
        // under them.
        engine::ResourceStore::UseDefaultRoots();
        SongDescription::ReleaseInstance();
        // A fatal failure in SetUp keeps gtest from running the test body, so the tests can use
        // Instance() without checking it for null again.
        ASSERT_NE(SongDescription::Instance(), nullptr) << "the catalogue's data asset ships in assets/";
        SongDescription::Instance()->Initialize();
    }
    void TearDown() override { SongDescription::ReleaseInstance(); }
};

TEST_F(StarterCharts, CoverEveryKindOnTheBeat) {
    // Kinds are gathered over both charts, so a kind may be missing from one chart as long as the
    // other plays it.
    std::set<int> kinds;
    for (const char* id : {"Clock", "Lantern"}) {
        SCOPED_TRACE(id);
        auto song = SongDescription::GetSongData(id);
        ASSERT_NE(song, nullptr);
        ASSERT_GT(song->SongBpm(), 0.0f);
        EXPECT_GE(static_cast<int>(song->SongMode()), 1);
        EXPECT_LE(static_cast<int>(song->SongMode()), 5);
        // Seconds per beat: 120 BPM gives 0.5, so a note at 1.5 s falls on beat 3.
        const double beat = 60.0 / song->SongBpm();
        int checkpoints = 0;
        for (const auto& record : song->NoteDatas()) {
            kinds.insert(static_cast<int>(record->NoteID));
            if (record->NoteID == NoteID::Save) ++checkpoints;
            double beats = record->Timestamp / beat;
            // Float timestamps rarely divide evenly, so the position only has to be within 0.0001
            // of a whole beat. At 120 BPM a note at 1.6 s is beat 3.2, which is 0.2 away from 3
            // and fails.
            EXPECT_NEAR(beats, std::round(beats), 1e-4) << record->ClassName() << " at " << record->Timestamp;
            EXPECT_GE(record->Timestamp, 0.0f);
            // The small margin lets a note at exactly 60 s pass.
            EXPECT_LT(record->Timestamp, 60.0f + 1e-4f);
        }
        EXPECT_GE(checkpoints, 2);
    }
    std::set<int> all;
    for (int k = kFirstNoteID; k <= kLastNoteID; ++k) all.insert(k);
    // Comparing whole sets fails both for a kind that is never played and for an ID outside the
    // known range.
    EXPECT_EQ(kinds, all);
}

TEST_F(StarterCharts, TheDefaultSongIsClock) {
    // GetSongData() without an argument follows this preference, so it has to be set before the
    // calls below.
    PrefController::CurrentSongID("Clock");
    ASSERT_NE(SongDescription::GetSongData(), nullptr);
    EXPECT_EQ(SongDescription::GetSongData()->SongBpm(), 120.0f);
    // The next song may differ from call to call, so twenty calls give a wrong pick of the current
    // song many chances to show up.
    for (int i = 0; i < 20; ++i) {
        const auto next = SongDescription::GetNextSong();
        ASSERT_NE(next, nullptr);
        EXPECT_NE(next->SongID(), "Clock");
    }
}

// The level selection's catalogue: every mode has songs, every kind is played, every song is
// a song of its own with checkpoints, and no best score has been made yet.
TEST_F(StarterCharts, TheCatalogueFillsEveryModeAndPlaysEveryKind) {
    ASSERT_NE(SongDescription::Instance()->SongDatas(), nullptr);
    const auto& songs = *SongDescription::Instance()->SongDatas();
    EXPECT_GE(songs.size(), 12u);
    std::map<int, int> perMode;
    std::map<int, int> songsPerKind;
    std::set<std::string> titles;
    // Audio may not have been rendered in a build tree. Clock stands for the whole set: if its
    // clip is found, every song in the catalogue must have one, and if not, the clip checks are
    // left out.
    const bool rendered =
        engine::ResourceStore::FindFile("Gameplay Data/Clock", {".wav", ".ogg"}).has_value();
    for (const auto& song : songs) {
        SCOPED_TRACE(song->SongID().value_or("?"));
        ++perMode[static_cast<int>(song->SongMode())];
        // insert() reports false for a title that is already in the set. A song without a name
        // counts as an empty title, so a second nameless song fails here.
        EXPECT_TRUE(titles.insert(song->SongName().value_or("")).second) << "titles differ";
        EXPECT_EQ(song->AuthorName(), "Zorvat");
        EXPECT_GT(song->SongBpm(), 0.0f);
        EXPECT_EQ(song->BestScore()->Get(), 0);
        std::set<int> kinds;
        int checkpoints = 0;
        for (const auto& record : song->NoteDatas()) {
            kinds.insert(static_cast<int>(record->NoteID));
            // The comparison adds 1 for a checkpoint and 0 for any other kind.
            checkpoints += record->NoteID == NoteID::Save;
        }
        // The set holds a kind once however often the chart plays it, so this counts songs and not
        // notes: forty arrows in one chart add 1.
        for (int kind : kinds) ++songsPerKind[kind];
        EXPECT_GE(checkpoints, 2);
        if (rendered) {
            ASSERT_NE(song->SongClip(), nullptr);
            EXPECT_GE(song->SongClip()->Length(), 60.0f);
            EXPECT_LE(song->SongClip()->Length(), 150.0f);
        }
    }
    for (int mode = 1; mode <= 5; ++mode) EXPECT_GE(perMode[mode], 2) << "mode " << mode;
    // Reading perMode[mode] above inserts a zero for a mode without songs, so keys 1 to 5 exist by
    // now in any case. A size over 5 therefore means a song with a mode outside that range, while
    // an empty mode fails in the loop.
    EXPECT_EQ(perMode.size(), 5u) << "no song outside the five modes";
    ASSERT_NE(SongDescription::GetSongData("Clock"), nullptr);
    EXPECT_EQ(SongDescription::GetSongData("Clock")->SongMode(), SongMode::Easy);
    int inSeveral = 0;
    for (int k = kFirstNoteID; k <= kLastNoteID; ++k) {
        EXPECT_GE(songsPerKind[k], 1) << NoteIDName(static_cast<NoteID>(k));
        inSeveral += songsPerKind[k] >= 3;
    }
    EXPECT_GE(inSeveral, 20) << "most kinds are played in several songs";
}

TEST_F(StarterCharts, ClipsComeFromTheGeneratedAssetsAndOutlastTheCharts) {
    // GTEST_SKIP returns from the test body, so nothing below runs without the rendered audio.
    if (!engine::ResourceStore::FindFile("Gameplay Data/Clock", {".wav", ".ogg"}))
        GTEST_SKIP() << "the songs' audio has not been rendered in this build tree";
    for (const char* id : {"Clock", "Lantern"}) {
        SCOPED_TRACE(id);
        auto song = SongDescription::GetSongData(id);
        ASSERT_NE(song->SongClip(), nullptr);
        EXPECT_GE(song->SongClip()->Length(), 60.0f);
        // More than four seconds of audio must remain after every note: a note at 58 s needs a
        // clip longer than 62 s.
        for (const auto& record : song->NoteDatas())
            EXPECT_LT(record->Timestamp + 4, song->SongClip()->Length());
    }
    PrefController::CurrentSongID("Clock");
    EXPECT_FLOAT_EQ(SongDescription::GetMaxTimeOfCurrentSong(),
                    SongDescription::GetSongData("Clock")->SongClip()->Length());
}

TEST(NoteIDTemplatesTable, TemplatesAreFoundThroughTheResourceStore) {
    zorvat::testing::TempAssets assets;
    // Each entry is a case of its own: ID 1 has a registered template, the path for ID 4 is never
    // registered, and the second ID 1 is a duplicate that must lose.
    assets.Write("Data/NoteIDTemplates.json", R"({"class": "NoteIDTemplates", "IDAndTemplates": [
        {"ID": 1, "Template": "Test Hazards/Arrow"}, {"ID": 4, "Template": "Test Hazards/Missing"},
        {"ID": 1, "Template": "Test Hazards/Second"}]})");
    // Released after the JSON is written, so that the next Instance() reads this table and not one
    // loaded by an earlier test.
    NoteIDTemplates::ReleaseInstance();
    engine::Engine engine{engine::EngineOptions{.simulatedClock = true}};
    engine::ResourceStore::RegisterTemplate("Test Hazards/Arrow",
                                            [] { return engine::GameObject::CreateTemplate("Arrow"); });
    engine::ResourceStore::RegisterTemplate("Test Hazards/Second",
                                            [] { return engine::GameObject::CreateTemplate("Second"); });

    ASSERT_NE(NoteIDTemplates::Instance(), nullptr);
    // The duplicate stays in the loaded list, so choosing between the two entries for ID 1 is left
    // to GetTemplate.
    EXPECT_EQ(NoteIDTemplates::Instance()->IDAndTemplates.size(), 3u);
    engine::GameObject* arrow = NoteIDTemplates::GetTemplate(NoteID::Arrow);
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->Name(), "Arrow") << "the first entry of a kind wins";
    EXPECT_EQ(NoteIDTemplates::GetTemplate(NoteID::Dot), nullptr) << "no template under that path";
    EXPECT_EQ(NoteIDTemplates::GetTemplate(NoteID::Square), nullptr) << "no entry";
    // The instance outlives the test unless it is released, and a later test would then see this
    // three-entry table.
    NoteIDTemplates::ReleaseInstance();
}

TEST(NoteIDTemplatesTable, TheShippedTableNamesEveryKindOnce) {
    engine::ResourceStore::UseDefaultRoots();
    // Dropping any table that is already loaded makes the next call read the shipped one from the
    // roots just set.
    NoteIDTemplates::ReleaseInstance();
    ASSERT_NE(NoteIDTemplates::Instance(), nullptr);
    std::set<int> kinds;
    for (const IDAndTemplate& entry : NoteIDTemplates::Instance()->IDAndTemplates) {
        EXPECT_TRUE(kinds.insert(static_cast<int>(entry.ID)).second) << static_cast<int>(entry.ID);
        // Only the path is checked here; no template is requested.
        EXPECT_TRUE(engine::ResourceStore::IsValidPath(entry.Template)) << entry.Template;
    }
    // Repeats do not grow the set, so 24 entries with one duplicate would give 23 and fail here as
    // well.
    EXPECT_EQ(kinds.size(), 24u);
    NoteIDTemplates::ReleaseInstance();
}

}  // namespace
