// The song catalogue: building and refreshing it, lookups, the next song and the seasons.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/charts/song_description.h"
#include "game/prefs/pref_controller.h"
#include "tests/support/temp_assets.h"

namespace {

using namespace ZorvatGameplay;
using zorvat::testing::TempAssets;

// Writes small chart files into temporary assets and checks the catalogue that SongDescription
// builds from them. Initialize() reads the folder: it refreshes the songs in place while the
// number of usable charts stays the same, and makes new ones when it changes. Lookups and the next
// song also depend on the current song id in PrefController. The catalogue instance and that id
// are shared by the whole program, so the fixture resets both around each test. The season test at
// the end needs no catalogue.
std::string Chart(const std::string& clip, int mode = 1, const std::string& notes = R"([{"NoteID": 1}])") {
    // The clip is pasted in without escaping, so it must contain no quote or backslash, and the
    // notes must be valid JSON themselves.
    return R"({"Song Infos": {"SongClip": ")" + clip + R"(", "Mode": )" + std::to_string(mode) +
           R"(}, "Notes": )" + notes + "}";
}

class Catalogue : public ::testing::Test {
protected:
    void SetUp() override {
        // Drops an instance left by an earlier test, so the next Instance() call makes one from
        // this test's assets.
        SongDescription::ReleaseInstance();
        // Has to be written before the first Instance() call, which the tests make.
        assets.Write("Data/SongDescription.json", R"({"class": "SongDescription"})");
        PrefController::CurrentSongID("Clock");
    }
    void TearDown() override {
        // Runs while the temporary assets still exist, since the member is destroyed only after
        // TearDown.
        SongDescription::ReleaseInstance();
        PrefController::CurrentSongID("Clock");
    }
    SongDescription& Songs() { return *SongDescription::Instance(); }
    // Needs a list: after ResetData() SongDatas() is null and must not be dereferenced here.
    std::vector<std::string> Ids() {
        std::vector<std::string> ids;
        for (const auto& s : *Songs().SongDatas()) ids.push_back(s->SongID().value_or("<none>"));
        return ids;
    }
    TempAssets assets;
};

TEST_F(Catalogue, StartsEmptyAndReadsChartsInFileNameOrder) {
    ASSERT_NE(SongDescription::Instance(), nullptr);
    ASSERT_NE(Songs().SongDatas(), nullptr);
    // Before the first Initialize() the list exists and is empty, unlike after ResetData(), when
    // there is none.
    EXPECT_TRUE(Songs().SongDatas()->empty());
    assets.Write("Gameplay Data/b.json", Chart("B"));
    assets.Write("Gameplay Data/A.json", Chart("A"));
    assets.Write("Gameplay Data/a.json", Chart("a"));
    assets.Write("Gameplay Data/Notes.txt", Chart("Text"));
    assets.Write("Gameplay Data/Clip.wav", "RIFF");
    Songs().Initialize();
    // Names sort by character code, capitals first: A.json, Notes.txt, a.json, b.json. The .txt
    // file is read as a chart like the .json ones, and the .wav file is passed over.
    EXPECT_EQ(Ids(), (std::vector<std::string>{"A", "Text", "a", "B"}));
}

TEST_F(Catalogue, RefreshKeepsSongsAndBestScoresWhileTheCountHolds) {
    assets.Write("Gameplay Data/1.json", Chart("One"));
    assets.Write("Gameplay Data/2.json", Chart("Two"));
    Songs().Initialize();
    // Plain pointers are enough, as they are compared with the songs after a refresh that must
    // keep the same objects.
    std::vector<SongData*> before;
    for (const auto& s : *Songs().SongDatas()) before.push_back(s.get());
    PlayerPref<int>* best = before[0]->BestScore();
    best->Set(17);
    std::shared_ptr<const NoteDataList> taken = before[0]->SharedNoteDatas();

    // Same count, new contents: texts pair with songs by position, only the records change.
    assets.Write("Gameplay Data/1.json", Chart("Renamed", 3, R"([{"NoteID": 4}, {"NoteID": 5}])"));
    Songs().Initialize();
    ASSERT_EQ(Songs().SongDatas()->size(), 2u);
    EXPECT_EQ((*Songs().SongDatas())[0].get(), before[0]);
    EXPECT_EQ((*Songs().SongDatas())[1].get(), before[1]);
    EXPECT_EQ(before[0]->SongID(), "One");
    // The file now says mode 3, but a refresh leaves the song-level values alone, so the mode is
    // still the 1 read at first.
    EXPECT_EQ(before[0]->SongMode(), SongMode::Easy);
    EXPECT_EQ(before[0]->BestScore(), best);
    EXPECT_EQ(best->Get(), 17);
    ASSERT_EQ(before[0]->NoteDatas().size(), 2u);
    EXPECT_NE(before[0]->SharedNoteDatas(), taken);
    EXPECT_EQ(taken->size(), 1u);

    // Unchanged files: a new record list, equal to the old one.
    std::shared_ptr<const NoteDataList> second = before[1]->SharedNoteDatas();
    Songs().Initialize();
    EXPECT_NE(before[1]->SharedNoteDatas(), second);
    ASSERT_EQ(before[1]->NoteDatas().size(), 1u);
    EXPECT_EQ(before[1]->NoteDatas()[0]->NoteID, NoteID::Arrow);

    // The third file changes the count from 2 to 3, which ends the pairing by position. The songs
    // are made anew, and the pointers in "before" must not be used from here on.
    assets.Write("Gameplay Data/3.json", Chart("Three"));
    Songs().Initialize();
    EXPECT_EQ(Ids(), (std::vector<std::string>{"Renamed", "Two", "Three"}))
        << "a new count rebuilds from scratch";
    // The rebuilt song finally takes id and mode from the changed file: 3 is Crazy.
    EXPECT_EQ(SongDescription::GetSongData("Renamed")->SongMode(), SongMode::Crazy);
}

TEST_F(Catalogue, ResetDropsTheListAndTheNextInitializeRebuilds) {
    assets.Write("Gameplay Data/1.json", Chart("One"));
    Songs().Initialize();
    // Shares ownership, which is why the song can still be read after the list is gone.
    auto old = SongDescription::GetSongData("One");
    ASSERT_NE(old, nullptr);
    Songs().ResetData();
    EXPECT_EQ(old->SongID(), "One") << "the holder keeps its song";
    EXPECT_EQ(Songs().SongDatas(), nullptr);
    // Lookups have to cope with the missing list and answer null.
    EXPECT_EQ(SongDescription::GetSongData("One"), nullptr);
    EXPECT_EQ(SongDescription::GetNextSong(), nullptr);
    Songs().Initialize();
    ASSERT_NE(SongDescription::GetSongData("One"), nullptr);
}

// A run or an end screen holds its song while the catalogue is rebuilt or dropped; the sanitizer
// build catches a song freed under its holder.
TEST_F(Catalogue, AHeldSongOutlivesRebuildsResetsAndTheCatalogue) {
    assets.Write("Gameplay Data/1.json", Chart("One", 2, R"([{"NoteID": 4}, {"NoteID": 5}])"));
    Songs().Initialize();
    std::shared_ptr<const SongData> run = SongDescription::GetSongData();
    EXPECT_EQ(run, nullptr) << "the current song is Clock";
    PrefController::CurrentSongID("One");
    run = SongDescription::GetSongData();
    // No chart is called "Two" yet, so One is the single candidate and the draw must return the
    // very song held in "run".
    PrefController::CurrentSongID("Two");
    std::shared_ptr<const SongData> next = SongDescription::GetNextSong();
    ASSERT_NE(run, nullptr);
    ASSERT_EQ(next, run);
    // Belongs to the song and stays valid as long as "run" holds it; the end of the test still
    // writes through it.
    PlayerPref<int>* best = run->BestScore();

    assets.Write("Gameplay Data/2.json", Chart("Two"));
    Songs().Initialize();  // a new count: every song is made anew
    // The old song is still alive, so its address cannot have been reused and different pointers
    // do mean different songs.
    EXPECT_NE(SongDescription::GetSongData("One"), run);
    Songs().ResetData();
    SongDescription::ReleaseInstance();

    EXPECT_EQ(run->SongID(), "One");
    EXPECT_EQ(run->SongMode(), SongMode::Normal);
    ASSERT_EQ(run->NoteDatas().size(), 2u);
    EXPECT_EQ(run->NoteDatas()[1]->NoteID, NoteID::DotLine);
    ASSERT_EQ(run->BestScore(), best);
    best->Set(12);
    EXPECT_EQ(run->BestScore()->Get(), 12);
}

TEST_F(Catalogue, ABrokenChartIsLeftOutWithItsNameAndTheRestLoads) {
    assets.Write("Gameplay Data/1.json", Chart("One"));
    assets.Write("Gameplay Data/2.json", "{\"Song Infos\": {\"SongClip\": \"Two\"}\n\"Notes\": []}");
    assets.Write("Gameplay Data/3.json", Chart("Three"));
    engine::LogCapture log;
    Songs().Initialize();
    EXPECT_EQ(Ids(), (std::vector<std::string>{"One", "Three"}));
    int named = 0;
    for (const auto& e : log.Entries())
        if (e.level == engine::LogLevel::Error && e.message.find("Gameplay Data/2") != std::string::npos &&
            e.message.find("line 2, column 1") != std::string::npos)
            ++named;
    // One Initialize() reports the file once, under its path without the extension.
    EXPECT_EQ(named, 1);

    // The broken file does not count, so the refresh still pairs the two good charts.
    auto three = SongDescription::GetSongData("Three");
    Songs().Initialize();
    // The same pointer shows a refresh. Three files give two usable charts, and that number is
    // compared with the two songs in the list; counting files would force a rebuild each time.
    EXPECT_EQ(SongDescription::GetSongData("Three"), three);
}

TEST_F(Catalogue, LookupsAreExactAndFindTheFirst) {
    assets.Write("Gameplay Data/1.json", Chart("Clock", 1));
    assets.Write("Gameplay Data/2.json", Chart("Clock", 2));
    assets.Write("Gameplay Data/3.json", Chart("clock", 3));
    assets.Write("Gameplay Data/4.json", R"({"Song Infos": {"SongName": "No clip"}})");
    Songs().Initialize();
    ASSERT_NE(SongDescription::GetSongData("Clock"), nullptr);
    // Two charts have this id, and the first in file order wins: mode 1 from 1.json, not 2 from
    // 2.json.
    EXPECT_EQ(SongDescription::GetSongData("Clock")->SongMode(), SongMode::Easy);
    EXPECT_EQ(SongDescription::GetSongData("clock")->SongMode(), SongMode::Crazy);
    EXPECT_EQ(SongDescription::GetSongData("Clock "), nullptr);
    EXPECT_EQ(SongDescription::GetSongData("Lantern"), nullptr);
    EXPECT_EQ(SongDescription::GetSongData(""), nullptr) << "a song without an id is found by none";
    // Without an argument the lookup uses the current song id, which SetUp made "Clock".
    EXPECT_EQ(SongDescription::GetSongData(), SongDescription::GetSongData("Clock"));
    PrefController::CurrentSongID("clock");
    EXPECT_EQ(SongDescription::GetSongData()->SongMode(), SongMode::Crazy);
    // Charts that share a clip share a best score.
    (*Songs().SongDatas())[1]->BestScore()->Set(31);
    // The score is stored under a key made from the clip, so both songs read and write the same
    // entry.
    EXPECT_EQ((*Songs().SongDatas())[0]->BestScore()->Get(), 31);
    EXPECT_EQ(SongDescription::GetMaxTimeOfCurrentSong(), 0.0f) << "no clip, no length";
}

TEST_F(Catalogue, NextSongNeverContainsTheCurrentId) {
    for (const char* clip : {"Clock", "Clock Remix", "TheClock", "clock", "Lantern", "Lantern 2"})
        assets.Write(std::string("Gameplay Data/") + clip + ".json", Chart(clip));
    // A song without an id must never be drawn; the loop below dereferences the id of each song it
    // gets.
    assets.Write("Gameplay Data/zz.json", R"({"Song Infos": {}})");
    Songs().Initialize();
    struct Case {
        const char* current;
        std::set<std::string> allowed;
    };
    // A song is ruled out when its id contains the current one, with case respected. For "Clock"
    // that removes "Clock", "Clock Remix" and "TheClock" but leaves "clock".
    for (const Case& c :
         {Case{"Clock", {"clock", "Lantern", "Lantern 2"}},
          Case{"Lantern", {"Clock", "Clock Remix", "TheClock", "clock"}},
          Case{"Unknown", {"Clock", "Clock Remix", "TheClock", "clock", "Lantern", "Lantern 2"}}}) {
        SCOPED_TRACE(c.current);
        PrefController::CurrentSongID(c.current);
        // A fixed seed makes the draws the same on every run.
        engine::Random::Seed(7);
        std::set<std::string> seen;
        // With at most six candidates, 300 even draws leave practically no chance that one of them
        // is missed.
        for (int i = 0; i < 300; ++i) {
            auto next = SongDescription::GetNextSong();
            ASSERT_NE(next, nullptr);
            seen.insert(*next->SongID());
        }
        EXPECT_EQ(seen, c.allowed) << "every qualifying song comes up, no other";
    }
    PrefController::CurrentSongID("");
    EXPECT_EQ(SongDescription::GetNextSong(), nullptr) << "every id contains the empty text";
}

TEST_F(Catalogue, NextSongIsNoneWhenNothingElseQualifies) {
    assets.Write("Gameplay Data/1.json", Chart("Clock"));
    assets.Write("Gameplay Data/2.json", Chart("Clock 2"));
    Songs().Initialize();
    // "Clock 2" contains "Clock", so neither song qualifies. The result is null, with no fallback
    // to the current song, and callers must check for it.
    EXPECT_EQ(SongDescription::GetNextSong(), nullptr);
}

TEST(SongSeasons, EachModeHasItsSeason) {
    struct Case {
        int mode;
        SeasonID season;
    };
    // Modes 1 to 4 have a season each and 5 shares Spring with 1. Numbers outside that range, here
    // 0, 6 and -1, also give Spring.
    for (Case c : {Case{1, SeasonID::Spring},
                   {2, SeasonID::Winter},
                   {3, SeasonID::Summer},
                   {4, SeasonID::Autumn},
                   {5, SeasonID::Spring},
                   {0, SeasonID::Spring},
                   {6, SeasonID::Spring},
                   {-1, SeasonID::Spring}}) {
        EXPECT_EQ(SongDescription::GetSeasonID(static_cast<SongMode>(c.mode)), c.season) << c.mode;
    }
}

}  // namespace
