// No text makes the chart reader fail: broken charts are reported, odd ones read by the rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string_view>

#include "engine/core/log.h"
#include "engine/json/json.h"
#include "game/charts/song_data.h"

namespace {

using namespace ZorvatGameplay;
namespace fs = std::filesystem;

// Runs damaged, odd and oversized texts through SongData and checks what comes out. The first two
// tests read fixture files: one compares each file's result with a row of a table, the other looks
// at single values in two of them. The nesting test builds its text in memory. The last test walks
// a shared folder of JSON samples and holds three readers against each other on the same text:
// JsonDocument, SongData and FindJsonSyntaxError.
std::string Slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

struct Expectation {
    const char* file;
    bool parsed;
    const char* songID;  // nullptr: none
    std::size_t records;
};

TEST(MalformedCharts, EachFileIsRejectedOrReadByTheRules) {
    const fs::path folder = fs::path(ZORVAT_SOURCE_DIR) / "tests/charts/malformed";
    // Rows that do not parse expect no id and no records. wrong_types.json differs from them: it
    // is valid JSON, so it parses, and only its contents read as nothing.
    const std::vector<Expectation> table = {
        {"truncated.json", false, nullptr, 0},
        {"empty.json", false, nullptr, 0},
        {"invalid_utf8.json", false, nullptr, 0},
        {"trailing_comma.json", false, nullptr, 0},
        {"two_documents.json", false, nullptr, 0},
        {"trailing_nul.json", false, nullptr, 0},
        {"out_of_range_number.json", false, nullptr, 0},
        {"byte_order_mark.json", true, "Bom", 1},
        {"wrong_types.json", true, nullptr, 0},
        {"wrong_element_types.json", true, nullptr, 1},
        {"extreme_numbers.json", true, "Numbers", 2},
        {"duplicate_keys.json", true, "First", 1},
        {"escaped_keys.json", true, "Esc\xc3\xa9 \xf0\x9f\x8e\xb5", 1},
    };
    // Together with the lookup below, this count makes files and rows match one to one: a file
    // without a row stops the test, and a row without a file leaves the count short at the end.
    std::size_t seen = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        ++seen;
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        auto it =
            std::find_if(table.begin(), table.end(), [&](const Expectation& e) { return name == e.file; });
        // Must be fatal, because the iterator is dereferenced a few lines on.
        ASSERT_NE(it, table.end()) << "every fixture has its expectation";
        // Made anew for each file and before the song, so the error counted below comes from this
        // file's reading.
        engine::LogCapture log;
        SongData song(Slurp(entry.path()), name);
        EXPECT_EQ(song.Parsed(), it->parsed);
        EXPECT_EQ(song.SongID(), it->songID ? std::optional<std::string>(it->songID) : std::nullopt);
        EXPECT_EQ(song.NoteDatas().size(), it->records);
        if (!it->parsed) {
            // Fatal as well, since the next line takes the first entry and needs one to exist.
            ASSERT_EQ(log.CountLevel(engine::LogLevel::Error), 1);
            EXPECT_NE(log.Entries()[0].message.find(name), std::string::npos);
        }
    }
    EXPECT_EQ(seen, table.size());
}

TEST(MalformedCharts, OddValuesReadAsTheRulesSay) {
    SongData numbers(Slurp(fs::path(ZORVAT_SOURCE_DIR) / "tests/charts/malformed/extreme_numbers.json"));
    ASSERT_EQ(numbers.NoteDatas().size(), 2u);
    EXPECT_EQ(numbers.NoteDatas()[0]->NoteID, NoteID::Arrow) << "1.9999 is truncated to 1";
    EXPECT_EQ(numbers.NoteDatas()[1]->NoteID, NoteID::Square);
    // Infinity is kept as the value; the record is not dropped, as the size check above shows.
    EXPECT_TRUE(std::isinf(numbers.NoteDatas()[1]->Timestamp));
    EXPECT_EQ(numbers.NoteDatas()[1]->PositionX, -std::numeric_limits<float>::infinity()) << "beyond a float";
    EXPECT_EQ(numbers.NoteDatas()[1]->Rotation, 0.0f) << "below the smallest float";
    EXPECT_EQ(numbers.SongBpm(), std::numeric_limits<float>::infinity());

    SongData wrong(Slurp(fs::path(ZORVAT_SOURCE_DIR) / "tests/charts/malformed/wrong_element_types.json"));
    ASSERT_EQ(wrong.NoteDatas().size(), 1u);
    const NoteBaseData& square = *wrong.NoteDatas()[0];
    EXPECT_EQ(square.Timestamp, 0.0f);
    EXPECT_FALSE(square.RandomPosition);
    EXPECT_EQ(wrong.SongBpm(), 0.0f);
}

TEST(MalformedCharts, DeepNestingIsRejectedWithoutExhaustingTheStack) {
    // The brackets are balanced, so the text is well-formed JSON and its depth of 100000 arrays is
    // the one reason to refuse it.
    std::string deep = R"({"Notes": )" + std::string(100000, '[') + std::string(100000, ']') + "}";
    engine::LogCapture log;
    SongData song(deep, "deep");
    EXPECT_FALSE(song.Parsed());
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 1);
}

// The public JSON conformance suite: files named n_ must be refused, y_ accepted; i_ are up to
// the parser, and must only not crash.
TEST(MalformedCharts, JsonTestSuite) {
    // The shared test data sits beside the main checkout, and two levels up from a worktree;
    // $ZORVAT_SHARED_TESTDATA names another place.
    fs::path folder = fs::path(ZORVAT_SOURCE_DIR) / "../shared/testdata/jsontestsuite";
    if (!fs::is_directory(folder))
        folder = fs::path(ZORVAT_SOURCE_DIR) / "../../shared/testdata/jsontestsuite";
    // Checked last, so the variable wins even when one of the two default folders exists.
    if (const char* shared = std::getenv("ZORVAT_SHARED_TESTDATA"))
        folder = fs::path(shared) / "jsontestsuite";
    if (!fs::is_directory(folder)) {
        // A CI run must not pass without the data it is there to check.
        if (const char* ci = std::getenv("CI"); ci && std::string_view(ci) == "true")
            FAIL() << "the shared JSON test suite is not at " << folder;
        GTEST_SKIP() << "the shared JSON test suite is not there";
    }
    // Many of the samples are meant to fail, and each would otherwise log an error. The loop uses
    // no fatal check, so the call that turns logging back on is reached.
    engine::Log::SetQuiet(true);
    int files = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() != ".json") continue;
        SCOPED_TRACE(name);
        ++files;
        const std::string text = Slurp(entry.path());
        engine::JsonDocument doc;
        const bool parsed = doc.Parse(text);
        SongData song(text, name);
        // Holds for the i_ files too: whichever way the parser decides, the song must decide the
        // same.
        EXPECT_EQ(song.Parsed(), parsed);
        if (name.starts_with("n_")) {
            EXPECT_FALSE(parsed);
            EXPECT_TRUE(engine::FindJsonSyntaxError(text).has_value()) << "the place of the fault is found";
        } else if (name.starts_with("y_")) {
            EXPECT_TRUE(parsed) << doc.Error();
            EXPECT_FALSE(engine::FindJsonSyntaxError(text).has_value());
        }
    }
    engine::Log::SetQuiet(false);
    // Without a lower bound, an empty or half-copied folder would pass, as the loop would have
    // little or nothing to check.
    EXPECT_GT(files, 300);
}

}  // namespace
