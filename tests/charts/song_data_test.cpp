// Reading one chart into a song: the song-level keys and the "Notes" walk.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/charts/note_shape_data.h"
#include "game/charts/song_data.h"

namespace {

using namespace ZorvatGameplay;

// Builds songs from chart texts written in place and checks what SongData makes of them. A song
// takes its song-level values and its records from the text when it is constructed; CheckData
// later reads a second text into the same song and replaces its records alone. The tests go from a
// complete chart to odd values and skipped elements, then to text that is not JSON, and end with
// CheckData. Where a report matters, a LogCapture is set up before the reading.
TEST(SongData, ReadsTheSongInfos) {
    SongData song(R"({"Song Infos": {"SongClip": "Clock", "SongName": "Clock Work", "AuthorName": "Zorvat",
                     "Bpm": 120, "Mode": 2.9, "About": "first", "Extra": 1}, "Notes": []})");
    EXPECT_TRUE(song.Parsed());
    EXPECT_EQ(song.SongID(), "Clock");
    EXPECT_EQ(song.SongName(), "Clock Work");
    EXPECT_EQ(song.AuthorName(), "Zorvat");
    EXPECT_EQ(song.SongBpm(), 120.0f);
    EXPECT_EQ(song.SongMode(), SongMode::Normal) << "a fractional mode reads as the number converted";
    EXPECT_EQ(song.About(), "first");
    ASSERT_NE(song.BestScore(), nullptr);
    // The score's key is made from SongClip and not from SongName, which differs here.
    EXPECT_EQ(song.BestScore()->Key(), "Best - Clock");
    // An unset score reads as 0, so no earlier test in the same program may leave a score under
    // this key.
    EXPECT_EQ(song.BestScore()->Get(), 0);
    EXPECT_TRUE(song.NoteDatas().empty());
}

TEST(SongData, AbsentMistypedAndMisspelledKeysReadAsDefaults) {
    struct Case {
        const char* name;
        const char* chart;
    };
    // The first entry names its type so that the list's element type can be deduced; the others
    // can then be bare braces.
    for (Case c : {Case{"empty object", "{}"},
                   {"wrong types", R"({"Song Infos": {"SongClip": 5, "SongName": true, "AuthorName": [],
                                      "Bpm": "120", "Mode": "2", "About": {}}, "Notes": {}})"},
                   {"case and blanks", R"({"song infos": {"SongClip": "A"}, "SongInfos": {"SongClip": "B"},
                                          "Song Infos ": {"SongClip": "C"}, "notes": [{"NoteID": 1}]})"},
                   {"infos not an object", R"({"Song Infos": ["SongClip", "A"], "Notes": 3})"},
                   {"not an object", "[1, 2]"},
                   {"inner key case", R"({"Song Infos": {"songclip": "A", "bpm": 1, "mode": 1}})"}}) {
        SCOPED_TRACE(c.name);
        SongData song(c.chart);
        // Every case is valid JSON. A wrong shape or type is no syntax error, even when the whole
        // document is an array.
        EXPECT_TRUE(song.Parsed());
        // No id at all, which is not the same as an empty one.
        EXPECT_EQ(song.SongID(), std::nullopt);
        EXPECT_EQ(song.SongName(), std::nullopt);
        EXPECT_EQ(song.AuthorName(), std::nullopt);
        EXPECT_EQ(song.SongBpm(), 0.0f);
        EXPECT_EQ(static_cast<int>(song.SongMode()), 0);
        EXPECT_EQ(song.About(), std::nullopt);
        // Matters most for the case with "notes" in lower case: its element would make a valid
        // record, but keys are matched exactly.
        EXPECT_TRUE(song.NoteDatas().empty());
        EXPECT_EQ(song.SongClip(), nullptr);
    }
}

TEST(SongData, SkipsElementsWithoutAKindInFileOrder) {
    // Four of the thirteen elements survive. 14.7 is truncated to 14 and kept, while the text "14"
    // is no number and 1e10 fits no kind. 7, null and [14] are not objects. The element at time
    // 0.5 comes after the one at time 2, so the expected list also shows that nothing is sorted by
    // time.
    SongData song(R"({"Notes": [
        {"NoteID": 0, "Timestamp": 1}, {"NoteID": 14, "Timestamp": 2}, {"NoteID": 25, "Timestamp": 3},
        {"Timestamp": 4}, {"NoteID": -1, "Timestamp": 5}, {"NoteID": 4, "Timestamp": 0.5},
        {"NoteID": "14", "Timestamp": 6}, 7, null, [14], {"NoteID": 14.7, "Timestamp": 8},
        {"NoteID": 1e10, "Timestamp": 9}, {"NoteID": 20, "Timestamp": 10}]})");
    std::vector<std::pair<NoteID, float>> got;
    for (const auto& r : song.NoteDatas()) got.emplace_back(r->NoteID, r->Timestamp);
    EXPECT_EQ(got, (std::vector<std::pair<NoteID, float>>{
                       {NoteID::Square, 2}, {NoteID::Dot, 0.5f}, {NoteID::Square, 8}, {NoteID::Save, 10}}));
    EXPECT_STREQ(song.NoteDatas()[0]->ClassName(), "NoteSquareData");
    EXPECT_STREQ(song.NoteDatas()[1]->ClassName(), "NoteDotData");
}

TEST(SongData, SquareWithOnlyItsKindIsAllZero) {
    SongData song(R"({"Notes": [{"NoteID": 14}, {"NoteID": 1, "Timestamp": 2, "MoveDuration": 3},
                                {"NoteID": 4, "Scale": 0.5, "RandomScale": true, "RandomScaleFrom": 1,
                                 "RandomScaleTo": 2}]})");
    ASSERT_EQ(song.NoteDatas().size(), 3u);
    // The downcast relies on NoteID 14 making a NoteSquareData, and the next one on 1 making a
    // NoteArrowData.
    const auto& square = static_cast<const NoteSquareData&>(*song.NoteDatas()[0]);
    EXPECT_EQ(square.Timestamp, 0.0f);
    EXPECT_EQ(square.PositionX, 0.0f);
    EXPECT_EQ(square.Scale, 0.0f);
    EXPECT_EQ(square.Rotation, 0.0f);
    EXPECT_FALSE(square.RandomPosition || square.RandomScale || square.RandomRotation || square.MoveRotate);
    const auto& arrow = static_cast<const NoteArrowData&>(*song.NoteDatas()[1]);
    EXPECT_EQ(arrow.ShowType, AnimationType::None);
    EXPECT_EQ(arrow.HideType, AnimationType::None);
    EXPECT_EQ(arrow.IdleDuration, 0.0f);
    EXPECT_EQ(arrow.MoveDuration, 3.0f);
    const auto& dot = *song.NoteDatas()[2];
    // Scale and its random range are stored side by side; reading does not choose between them.
    EXPECT_EQ(dot.Scale, 0.5f);
    EXPECT_TRUE(dot.RandomScale);
    EXPECT_EQ(dot.RandomScaleFrom, 1.0f);
    EXPECT_EQ(dot.RandomScaleTo, 2.0f);
}

TEST(SongData, TextThatIsNotJsonIsReportedWithItsPlace) {
    engine::LogCapture log;
    SongData song("{\"Song Infos\": {\"SongClip\": \"Clock\"},\n \"Notes\": [ {\"NoteID\": 1,} ]}",
                  "Gameplay Data/Broken");
    EXPECT_FALSE(song.Parsed());
    // The first line of the text holds a complete SongClip, yet nothing is kept from a text that
    // breaks later.
    EXPECT_EQ(song.SongID(), std::nullopt);
    EXPECT_TRUE(song.NoteDatas().empty());
    // Fatal, because taking the last entry needs a log that is not empty.
    ASSERT_EQ(log.CountLevel(engine::LogLevel::Error), 1);
    const std::string& message = log.Entries().back().message;
    EXPECT_NE(message.find("Gameplay Data/Broken"), std::string::npos) << message;
    // Lines and columns count from 1. On the second line, after its leading blank, the comma
    // behind the 1 is column 25, and the brace at column 26 stands where another key had to come.
    EXPECT_NE(message.find("line 2, column 26"), std::string::npos) << message;
}

TEST(SongData, CheckDataReplacesOnlyTheRecords) {
    SongData song(R"({"Song Infos": {"SongClip": "A", "SongName": "One"}, "Notes": [{"NoteID": 1}]})");
    PlayerPref<int>* best = song.BestScore();
    best->Set(42);
    // Shares ownership of the first list. CheckData must therefore put a new list in place and not
    // change this one, or a run in progress would see its records change.
    std::shared_ptr<const NoteDataList> taken = song.SharedNoteDatas();
    song.CheckData(
        R"({"Song Infos": {"SongClip": "B", "SongName": "Two"}, "Notes": [{"NoteID": 4}, {"NoteID": 5}]})");
    EXPECT_EQ(song.SongID(), "A");
    EXPECT_EQ(song.SongName(), "One");
    // The same object and not just the same score, so a pointer taken earlier remains usable after
    // CheckData.
    EXPECT_EQ(song.BestScore(), best);
    EXPECT_EQ(song.BestScore()->Get(), 42);
    ASSERT_EQ(song.NoteDatas().size(), 2u);
    EXPECT_EQ(song.NoteDatas()[1]->NoteID, NoteID::DotLine);
    ASSERT_EQ(taken->size(), 1u) << "a run keeps the records it took";
    EXPECT_EQ((*taken)[0]->NoteID, NoteID::Arrow);

    // Starts only now, so the single error counted below belongs to the broken text.
    engine::LogCapture log;
    song.CheckData("{", "Gameplay Data/A");
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 1);
    EXPECT_EQ(song.NoteDatas().size(), 2u) << "a broken text leaves the records as they were";
}

}  // namespace
