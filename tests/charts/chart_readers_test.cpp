// A chart text is read in one pass when it can be, and by the parsed document otherwise: both
// must refuse the same texts and give the same song, field for field.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/json/json.h"
#include "engine/json/json_stream.h"
#include "engine/store/resource_store.h"
#include "game/charts/note_field_table.h"
#include "game/charts/note_id_templates.h"
#include "game/charts/song_data.h"
#include "tests/support/song_dump.h"

namespace {

using namespace ZorvatGameplay;
namespace fs = std::filesystem;

std::string Slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// True when the one-pass reader takes the text itself, without leaving it to the document.
bool OnePassReads(std::string_view text) {
    engine::JsonStream stream;
    return stream.ReadObject(text, [](std::string_view, engine::JsonStream::Value&) {});
}

// Which reader takes a chart as the song reads it: the scan, On Demand once the scan gives up,
// or the document.
enum class Reader { Scan, OnDemand, Document };
Reader ReaderOf(std::string_view text) {
    engine::JsonStream stream;
    int restarts = 0;
    NoteDataList records;
    auto member = [&](std::string_view key, engine::JsonStream::Value& value) {
        if (key != "Notes") return;
        value.Elements([&](engine::JsonStream::Value& element) {
            element.ReadChosen("NoteID", [&](std::int32_t kind) {
                const NoteFieldTable* table = NoteFieldTable::ForKind(static_cast<NoteID>(kind));
                if (!table) return engine::JsonStream::Value::Choice{};
                return table->Chosen(*NoteIDTemplates::CreateNoteData(static_cast<NoteID>(kind), records));
            });
        });
    };
    const bool read = stream.ReadObject(text, member, [&] { ++restarts; });
    EXPECT_EQ(restarts, stream.Scanned() ? 0 : 1);
    return !read ? Reader::Document : stream.Scanned() ? Reader::Scan : Reader::OnDemand;
}

// The song from the text as the game reads it, against the song from the parsed document.
void ExpectSameSong(const std::string& text) {
    engine::LogCapture log;  // the clips the charts name are not there
    engine::JsonDocument doc;
    ASSERT_TRUE(doc.Parse(text)) << doc.Error();
    const SongData fromText(text);
    const SongData fromDocument(doc.Root());
    EXPECT_TRUE(fromText.Parsed());
    EXPECT_EQ(zorvat::testing::DumpSong(fromText), zorvat::testing::DumpSong(fromDocument));
    SongData refreshed(R"({"Song Infos": {"SongClip": "Kept"}})");
    refreshed.CheckData(text);
    SongData refreshedFromDocument(R"({"Song Infos": {"SongClip": "Kept"}})");
    refreshedFromDocument.CheckData(doc.Root());
    EXPECT_EQ(zorvat::testing::DumpSong(refreshed), zorvat::testing::DumpSong(refreshedFromDocument));
}

TEST(ChartReaders, BrokenTextsAreRefusedWhereverTheFaultIs) {
    const std::vector<std::string> broken = {
        "",
        "   ",
        R"({"Song Infos": {"SongClip": "a)"
        "\x01"
        R"(b"}})",  // control byte in a read text
        R"({"Other": "a)"
        "\t"
        R"(b", "Notes": []})",                    // in a text no field reads
        "{\"So\nng Infos\": {}}",                 // in a key
        R"({"Song Infos": {"SongName": "\x"}})",  // unknown escape
        R"({"Notes": [{"NoteID": 1, "K\q": 1}]})",
        R"({"Notes": [{"NoteID": 91, "K\q": 1}]})",                       // in a record of no kind
        R"({"Notes": [{"NoteID": 14, "Timestamp": 1, "Move\ype": 1}]})",  // in a record's key
        R"({"Song Infos": {"SongName": "\ud800"}})",                      // lone surrogate
        R"({"Song Infos": {"SongName": "\u12"}})",
        R"({"Notes": [{"NoteID": 1, "Timestamp": 01}]})",  // leading zero
        R"({"Notes": [{"NoteID": 1, "Timestamp": 1.}]})",
        R"({"Notes": [{"NoteID": 1, "Timestamp": .5}]})",
        R"({"Notes": [{"NoteID": 1, "Timestamp": -}]})",
        R"({"Notes": [{"NoteID": 1, "Timestamp": +1}]})",
        R"({"Notes": [{"NoteID": 1, "Timestamp": 1.5.2}]})",
        R"({"Notes": [{"NoteID": 1, "Timestamp": 1e}]})",
        R"({"Notes": [{"NoteID": 1, "Timestamp": 0x10}]})",
        R"({"Notes": [{"NoteID": 1, "Timestamp": 12a}]})",
        R"({"Notes": [{"NoteID": 1, "Timestamp": 1e400}]})",  // beyond a double
        R"({"Notes": [{"NoteID": 1, "Timestamp": 123456789012345678901234567890}]})",
        R"({"Notes": [{"NoteID": 99, "Timestamp": 1.}]})",  // in a skipped element
        R"({"Notes": [{"Timestamp": -, "NoteID": 1}]})",    // before the kind
        R"({"Notes": [{"NoteID": 1, "RandomPosition": tru}]})",
        R"({"Notes": [{"NoteID": 1, "Timestamp": nul}]})",  // of another type
        R"({"Notes": [{"NoteID": 1 "Timestamp": 2}]})",
        R"({"Notes": [{"NoteID": 1, "Timestamp" 2}]})",
        R"({"Notes": [{"NoteID": 1} {"NoteID": 2}]})",
        R"({"Notes": [{"NoteID": 1,}]})",
        R"({"Notes": [{"NoteID": 1},]})",
        R"({"Notes": [{1: 2}]})",
        R"({"Notes": [{"NoteID": 1, "X": [1, 2,]}]})",
        R"({"Extra": {"a": [1, {"b": [tru]}]}, "Notes": []})",
        R"({"Notes": [{"NoteID": 1}], "Song Infos": {"Bpm": 1e}})",          // after the records
        R"({"Notes": [], "Notes": [1 2]})",                                  // in a second "Notes"
        R"({"Notes": [{"NoteID": 1, "Timestamp": 1, "Timestamp": 1.e5}]})",  // in a second key
        R"({"Notes": []})"
        " x",
        R"({"Notes": []}{})",
        R"({"Notes": [])",
        R"({"Notes": [{"NoteID": 1)",
        R"({"Song Infos": {"SongName": ")"
        "\xff"
        R"("}})",  // not UTF-8
        R"({")"
        "\xc3"
        R"(": 1})",
    };
    for (const std::string& text : broken) {
        SCOPED_TRACE(text);
        engine::JsonDocument doc;
        ASSERT_FALSE(doc.Parse(text)) << "the case is broken JSON";
        EXPECT_FALSE(OnePassReads(text));
        engine::LogCapture log;
        SongData song(text, "broken");
        EXPECT_FALSE(song.Parsed());
        EXPECT_TRUE(song.NoteDatas().empty());
        EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 1);

        SongData kept(R"({"Song Infos": {"SongClip": "Kept"}, "Notes": [{"NoteID": 14}]})");
        kept.CheckData(text, "broken");
        EXPECT_EQ(kept.NoteDatas().size(), 1u) << "a broken refresh leaves the records as they were";
    }
}

TEST(ChartReaders, OnePassReadsAsTheDocumentReader) {
    const std::vector<std::string> texts = {
        R"({"Song Infos": {"Song\u0043lip": "A", "SongName": "B\"q\\\n\u00e9\ud83c\udfb5", "Bpm": -0,
            "Mode": 2.9, "About": ""}, "Notes": []})",
        R"({"Song \u0049nfos": {"SongClip": "Escaped root key"}})",
        R"({"Song Infos": {"SongClip": "First", "SongClip": "Second", "Bpm": "1", "Bpm": 2},
            "Song Infos": {"SongClip": "Third"},
            "Notes": [{"NoteID": 14, "Timestamp": 1, "Timestamp": 2, "NoteID": 1}],
            "Notes": [{"NoteID": 1}]})",
        R"({"Notes": [{"Timestamp": 3.25, "Scale": 0.5, "Note\u0049D": 14},
                      {"PositionX": -0.0, "NoteID": 4, "NoteID": 14, "Timest\u0061mp": 1.5},
                      {"NoteID": 14, "Timestamp": "1", "RandomPosition": 1, "Rotation": true,
                       "PositionX": null, "PositionY": [], "Scale": {}, "AnchorLeftRight": 2.99,
                       "AnchorTopBottom": -7.5}]})",
        R"({"Notes": [{"NoteID": 8, "ImagePath": "Pictures/a\/b", "ImagePath": 3,
                       "X": {"a": [1, {"b": null}], "c": "\u0000"}, "": 1,
                       "TimestampTimestampX": 9, "Timestam": 9, "Timestamp2": 9, "LifeDuration": 1E2,
                       "ShowDuration": 1.5e-3, "HideDuration": 123456789012345.5}]})",
        R"({"Notes": [7, null, [14], "s", true, {"NoteID": 0}, {"NoteID": 25}, {"NoteID": 14.7},
                      {"NoteID": 1e10}, {"NoteID": -1}, {"NoteID": 4294967310}, {"NoteID": "14"},
                      {"NoteID": 20, "Timestamp": 0.1}]})",
        R"({"Song Infos": ["SongClip", "A"], "Notes": {"NoteID": 14}})",
        "\xEF\xBB\xBF {\r\n\t\"Notes\" :\n [ { \"NoteID\" : 14 , \"Timestamp\" : 2.5 \n} ] \n}\n",
        R"({"Before": [[[{"x": [true, false, null, -1.5e-7, "s"]}]]], "Notes": [{"NoteID": 14}],
            "After": {"Notes": [{"NoteID": 1}]}})",
        R"({"Notes": [{"NoteID": 14, "Timestamp": 2.5)" + std::string(100, '0') + R"(, "Scale": 1E+2,
                       "PositionX": 0.1000000000000000055511151231257827021181583404541015625,
                       "Rotation": 123456789012345678, "PositionY": -9223372036854775808,
                       "AnchorLeftRight": 18446744073709551615, "RandomScaleFrom": 4.9e-324,
                       "RandomScaleTo": -0, "RandomRotationFrom": -0.0, "RandomRotationTo": 0e7},
                      {"NoteID": 14.000000000000000001, "Timestamp": 1}]})",
        // Beyond the one-pass reader's depth, and a number below the smallest double: the
        // document reads them.
        R"({"Notes": [{"NoteID": 14, "X": )" + std::string(300, '[') + std::string(300, ']') + "}]}",
        R"({"Notes": [{"NoteID": 14, "Timestamp": 1e-400}]})",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        ExpectSameSong(text);
    }
    for (std::size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(OnePassReads(texts[i]), i + 2 < texts.size()) << "case " << i;

    // The shipped charts and the fixtures that are JSON.
    std::vector<fs::path> files;
    for (const fs::path& folder : {fs::path(ZORVAT_SOURCE_DIR) / "assets/Gameplay Data",
                                   fs::path(ZORVAT_SOURCE_DIR) / "tests/charts/malformed"})
        for (const auto& entry : fs::directory_iterator(folder)) files.push_back(entry.path());
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.string());
        const std::string text = Slurp(file);
        engine::JsonDocument doc;
        if (!doc.Parse(text)) continue;
        ExpectSameSong(text);
    }
}

// Numbers of every length and many that lie near a point halfway between two floats, where a
// reading that rounds differently from the general parser would show.
TEST(ChartReaders, NumbersReadAsTheGeneralParserReadsThem) {
    std::mt19937_64 random(12);
    auto decimal = [&](int digits, int fraction) {
        std::string s = random() % 2 ? "-" : "";
        std::string all;
        for (int i = 0; i < digits; ++i) all += static_cast<char>('0' + random() % 10);
        std::string whole = all.substr(0, static_cast<std::size_t>(digits - fraction));
        whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size() - 1));
        s += whole.empty() ? "0" : whole;
        if (fraction > 0) s += "." + all.substr(static_cast<std::size_t>(digits - fraction));
        return s;
    };
    auto nearHalfway = [&]() {
        const float f = std::ldexp(static_cast<float>(1 + random() % (1u << 23)) / (1u << 23) + 1.0f,
                                   static_cast<int>(random() % 40) - 20);
        const double halfway = (static_cast<double>(f) + std::nextafter(f, 1e30f)) / 2;
        char text[64];
        std::snprintf(text, sizeof(text), "%.*g", 14 + static_cast<int>(random() % 3), halfway);
        return std::string(text);
    };
    const char* floats[] = {"Timestamp", "PositionX", "PositionY", "Scale", "Rotation", "RandomScaleFrom"};
    std::string text = R"({"Notes": [)";
    for (int r = 0; r < 6000; ++r) {
        text += r ? ",\n" : "\n";
        text += R"({"NoteID": 14)";
        for (const char* key : floats) {
            const int digits = 1 + static_cast<int>(random() % (random() % 8 ? 17 : 40));
            int fraction = static_cast<int>(random() % (digits + 1));
            if (digits > 18 && fraction == 0) fraction = 1;  // longer integers are no JSON a chart holds
            std::string number = r % 2 ? nearHalfway() : decimal(digits, fraction);
            if (r % 2 == 0 && random() % 8 == 0)
                number += (random() % 2 ? "e" : "E-") + std::to_string(random() % 30);
            text += std::string(", \"") + key + "\": " + number;
        }
        text += ", \"AnchorLeftRight\": " +
                decimal(1 + static_cast<int>(random() % 12), static_cast<int>(random() % 2));
        text += "}";
    }
    text += "]}";
    ASSERT_TRUE(OnePassReads(text));
    ExpectSameSong(text);
}

// The scan reads plain charts itself and gives up on what it leaves to On Demand, however far
// into the text that is: the song is the document's either way, never read twice.
TEST(ChartReaders, TheScanGivesUpOnWhatItDoesNotRead) {
    const std::string records = R"({"NoteID": 14, "Timestamp": 1.5, "PositionX": -2, "Scale": 0.25},
        {"NoteID": 1, "Timestamp": 2, "RandomPosition": true, "Rotation": -90.125},)";
    struct Case {
        std::string notes;  // the last records of "Notes", after `records`
        Reader reader;
    };
    const Case cases[] = {
        {R"({"NoteID": 14})", Reader::Scan},
        {R"({"NoteID": 8, "ImagePath": "Pictures/Caf\u00e9"})", Reader::OnDemand},  // escapes
        {R"({"NoteID": 8, "ImagePath": "Pictures/Café ♪"})", Reader::Scan},
        {R"({"NoteID": 14, "Timest\u0061mp": 3})", Reader::OnDemand},
        {R"({"NoteID": 14, "X": "a\b"})", Reader::OnDemand},
        {R"({"NoteID": 14, "X": {"a": [1, {"b": [true, null, "s"]}], "c": []}, "Scale": [2]})", Reader::Scan},
        {R"({"NoteID": 14, "X": )" + std::string(300, '[') + std::string(300, ']') + "}",
         Reader::Document},                                       // nesting
        {R"({"Timestamp": 3, "NoteID": 14})", Reader::OnDemand},  // the kind not first
        {R"({"NoteID": "14"})", Reader::OnDemand},
        {R"({})", Reader::OnDemand},
        {R"(14, [{"NoteID": 14}])", Reader::OnDemand},                      // elements that are no records
        {R"({"NoteID": 99, "Timestamp": 1.5e3, "X": "y"})", Reader::Scan},  // no such kind
        {R"({"NoteID": 14.0, "Timestamp": 1E2, "PositionX": 1.5e-3, "PositionY": -0, "Scale": 0e7,
             "Rotation": 123456789012345.5, "AnchorLeftRight": 18446744073709551615,
             "AnchorTopBottom": -9223372036854775808, "RandomScaleFrom": 2.5)" +
             std::string(40, '0') + R"(1, "RandomScaleTo": 4.9e-324})",
         Reader::Scan},                                                // numbers read the long way
        {R"({"NoteID": 14, "Timestamp": 1e-400})", Reader::Document},  // below a double
        {R"({"NoteID": 14, "Timestamp": 1, "Timestamp": 2, "Scale": 3, "Timestam": 4, "TimestampX": 5,
             "PositionX": null, "PositionY": "1", "RandomPosition": 1, "AnchorLeftRight": false})",
         Reader::Scan},  // repeated, near and mistyped keys
    };
    for (const Case& c : cases) {
        const std::string text = R"({"Song Infos": {"SongClip": "S", "Bpm": 120, "About": "x"},
            "Notes": [)" + records +
                                 "\n" + c.notes + "]}";
        SCOPED_TRACE(text);
        EXPECT_EQ(ReaderOf(text), c.reader);
        ExpectSameSong(text);
    }
}

// Every cut of a chart is refused by every reader, wherever the cut falls (in a key, a number,
// a literal, a multi-byte character...), and the scan reads no byte past the cut.
TEST(ChartReaders, EveryTruncatedChartIsRefused) {
    const std::string chart = R"({"Song Infos": {"SongName": "Ünder", "Bpm": 96.5},
        "Notes": [{"NoteID": 14, "Timestamp": 1.25, "RandomPosition": false, "Scale": 1e2},
                  {"NoteID": 8, "ImagePath": "a", "Extra": [null, true, {"k": -0.5}]}]})";
    ASSERT_EQ(ReaderOf(chart), Reader::Scan);
    engine::LogCapture log;
    for (std::size_t n = 0; n < chart.size(); ++n) {
        const std::vector<char> cut(chart.begin(), chart.begin() + static_cast<std::ptrdiff_t>(n));
        const std::string_view text(cut.data(), cut.size());
        SCOPED_TRACE(std::string(text));
        EXPECT_EQ(ReaderOf(text), Reader::Document);
        EXPECT_FALSE(SongData(text, "cut").Parsed());
    }
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), static_cast<int>(chart.size()));
}

}  // namespace
