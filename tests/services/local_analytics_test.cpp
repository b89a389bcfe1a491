// The analytics stand-in: one JSON object a line in events.jsonl, whole lines even when the game
// is killed while writing.
#include "engine/services/analytics_local.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/json/json.h"
#include "engine/store/file_system.h"
#include "tests/support/killed_writer.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

// Drives LocalAnalytics against a real folder in the system's temporary directory, then reads the
// event file back to see what reached the disk. The folder is removed before and after each test,
// so the tests share no events. Lines() cuts the text from File() at its newlines, and the tests
// parse those pieces with JsonDocument. The cases run from ordinary events, through a half-written
// line and a folder that cannot be made, to a writer that is killed in mid-write.
class LocalAnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test runs side by side apart, and the test name keeps the tests of
        // one process apart.
        folder =
            fs::temp_directory_path() / ("zorvat-events-" + std::to_string(getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    // When nothing can be read the text is empty, and Lines() then returns one empty element, not
    // none.
    std::string File() const {
        return FileSystem::ReadFile((folder / LocalAnalytics::kFileName).string()).value_or("");
    }
    // The lines of the file; the last element holds what follows the last newline.
    std::vector<std::string> Lines() const {
        // Starting with one empty element keeps lines.back() valid for the first character. The
        // text "a\n" gives {"a", ""}, so a file of n finished events gives n + 1 elements.
        std::vector<std::string> lines{""};
        for (char c : File()) {
            if (c == '\n') {
                lines.emplace_back();
            } else {
                lines.back() += c;
            }
        }
        return lines;
    }

    fs::path folder;
};

TEST_F(LocalAnalyticsTest, EveryEventIsOneJsonObjectOnALine) {
    {
        // Two levels of the path are missing, so the folders have to be made on the way. The scope
        // ends the object before the file is looked for.
        LocalAnalytics analytics((folder / "made" / "on demand").string());
        analytics.LogEvent("Play_Clock");
    }
    EXPECT_TRUE(fs::exists(folder / "made" / "on demand" / LocalAnalytics::kFileName));

    LocalAnalytics analytics(folder.string());
    analytics.LogEvent("Play_lose_Clock_12");
    // The quotes and the newline in the first value have to be escaped; a raw newline would split
    // the event over two lines.
    const std::array<AnalyticsParameter, 3> parameters{{
        {"ad_source", std::string("Corvane \"Local\"\n")},
        {"value", 0.0125},
        {"currency", std::string("USD")},
    }};
    analytics.LogEvent("ad_impression", parameters);
    // Read while analytics is still alive, so the events must be in the file without waiting for
    // its destructor.
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2], "");
    JsonDocument doc;
    ASSERT_TRUE(doc.Parse(lines[0])) << doc.Error();
    EXPECT_EQ(doc.Root().GetString("event"), "Play_lose_Clock_12");
    EXPECT_TRUE(doc.Root()["frame"].IsInteger());
    EXPECT_EQ(doc.Root()["time"].Type(), JsonType::Number);
    // An event logged without parameters has no "params" member at all.
    EXPECT_FALSE(doc.Root()["params"]);
    ASSERT_TRUE(doc.Parse(lines[1])) << doc.Error();
    EXPECT_EQ(doc.Root().GetString("event"), "ad_impression");
    std::vector<std::string> names;
    for (const auto& member : doc.Root()["params"].Members()) names.emplace_back(member.key);
    // Comparing whole vectors checks the order of the parameters as well as their names.
    EXPECT_EQ(names, (std::vector<std::string>{"ad_source", "value", "currency"}));
    EXPECT_EQ(doc.Root()["params"].GetString("ad_source"), "Corvane \"Local\"\n");
    // An exact comparison: the number must be written with enough digits to read back as the same
    // double.
    EXPECT_EQ(doc.Root()["params"]["value"].AsNumber(), 0.0125);
    // The count belongs to the object: the event logged through the first one is not in it.
    EXPECT_EQ(analytics.Written(), 2);
}

TEST_F(LocalAnalyticsTest, ALineCutShortBeforeIsClosedByTheNextEvent) {
    fs::create_directories(folder);
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // LocalAnalytics opens it. The second line deliberately has no newline.
    std::ofstream(folder / LocalAnalytics::kFileName)
        << "{\"frame\":1,\"event\":\"Play_Clock\"}\n{\"frame\":2,\"ev";
    LocalAnalytics(folder.string()).LogEvent("reward_revive");
    const auto lines = Lines();
    // The whole line, the cut piece, the new event and the empty rest. Had the event been glued to
    // the cut piece, there would be three.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1], "{\"frame\":2,\"ev");
    JsonDocument doc;
    ASSERT_TRUE(doc.Parse(lines[2])) << doc.Error();
    EXPECT_EQ(doc.Root().GetString("event"), "reward_revive");
}

TEST_F(LocalAnalyticsTest, AFolderThatCannotBeWrittenLogsOnceAndTheGameGoesOn) {
    fs::create_directories(folder);
    // A plain file stands where the folder should be, which fails for every user, while missing
    // permissions would not stop root.
    std::ofstream(folder / "a file") << "not a folder";
    // Made before analytics, so an error logged by the constructor would be counted too.
    LogCapture log;
    LocalAnalytics analytics((folder / "a file").string());
    analytics.LogEvent("Play_Clock");
    analytics.LogEvent("Play_done_Clock");
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
    EXPECT_EQ(analytics.Written(), 0);
}

// A writer killed with SIGKILL while it appends: every event it finished is in the file, every
// finished line reads as JSON, and only the last line can be cut short. The writer writes in
// small pieces and every fourth event is large, so that the kill usually lands inside a line.
TEST_F(LocalAnalyticsTest, KilledWhileWritingKeepsEveryEarlierEvent) {
    fs::create_directories(folder);
    // SIGKILL ends a whole process, so the writer cannot be the process of this test. Making the
    // object on the writer's first call keeps it on that side.
    std::unique_ptr<LocalAnalytics> analytics;
    const std::string bulk(4096, 'x');
    const auto acknowledged = zorvat::testing::KillWriterAfter(300, [&](std::int32_t i) {
        if (!analytics) {
            analytics = std::make_unique<LocalAnalytics>(folder.string());
            analytics->SetMaxWriteBytes(64);
        }
        // Events 3, 7, 11 and so on are large. Their 4096 bytes of bulk, written at most 64 at a
        // time, take at least 64 writes, which leaves many places for the kill to land.
        if (i % 4 == 3) {
            const std::array<AnalyticsParameter, 2> parameters{{{"n", double(i)}, {"bulk", bulk}}};
            analytics->LogEvent("bulk_" + std::to_string(i), parameters);
        } else {
            analytics->LogEvent("event_" + std::to_string(i));
        }
    });
    ASSERT_GE(acknowledged.size(), 300u);

    // A later launch appends after whatever the kill left.
    LocalAnalytics(folder.string()).LogEvent("after_restart");
    const auto lines = Lines();
    // The two extra elements are the after_restart line and the empty rest behind its newline.
    ASSERT_GE(lines.size(), acknowledged.size() + 2);
    JsonDocument doc;
    std::vector<std::string> events;
    int unreadable = 0;
    for (std::size_t n = 0; n + 1 < lines.size(); ++n) {
        if (!doc.Parse(lines[n])) {
            ++unreadable;
            // The end of the file reads: cut line, after_restart, empty rest. With 303 elements
            // the cut line is therefore number 300, which is 303 - 3.
            EXPECT_EQ(n, lines.size() - 3) << "only the line the kill cut may be unreadable";
            continue;
        }
        events.push_back(doc.Root().GetString("event").value_or(""));
    }
    // None at all is fine too, when the kill falls between two events.
    EXPECT_LE(unreadable, 1);
    EXPECT_EQ(lines.back(), "");
    EXPECT_EQ(events.back(), "after_restart");
    // The file may hold an event that was finished but not yet acknowledged, so only the
    // acknowledged ones are compared, in order and from the start.
    for (std::size_t n = 0; n < acknowledged.size(); ++n) {
        const int k = acknowledged[n];
        ASSERT_LT(n, events.size());
        EXPECT_EQ(events[n], (k % 4 == 3 ? "bulk_" : "event_") + std::to_string(k));
    }
}

}  // namespace
