// zorvat starting a run from the command line: bad values are refused before anything opens,
// and the same options and seed write the same event and state files, byte for byte.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/run_program.h"

namespace {

namespace fs = std::filesystem;
using zorvat::testing::RunCommand;
using zorvat::testing::RunResult;
using zorvat::testing::ShellQuoted;

// GoogleTest builds a new fixture for each test, so the folder is emptied and go.txt is written
// again before each one. The same folder holds the preferences and the files a test names through
// File.
class RunOptions : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side apart. Ids get reused, so
        // leftovers under the same name are cleared first.
        folder = fs::temp_directory_path() / ("zorvat-run-options-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        // A nudge of the stick: the avatar's first move starts the song.
        std::ofstream(File("go.txt")) << "1 move 1 0\n3 move 0 0\n";
    }
    void TearDown() override { fs::remove_all(folder); }

    // The arguments join the command line as they stand, so a test must quote whatever the shell
    // would split. A hung run is ended after 120 seconds with status 124, which fails the exit
    // checks instead of blocking the suite.
    RunResult Zorvat(const std::string& args) {
        return RunCommand("timeout 120 " + ShellQuoted(ZORVAT_APP) +
                          " --headless --size 320x180 --prefs-dir " + ShellQuoted(folder.string()) + " " +
                          args);
    }
    std::string File(const std::string& name) const { return (folder / name).string(); }
    // Binary mode keeps the comparison byte for byte. A file that cannot be opened reads as an
    // empty string, so two equal results alone don't prove that anything was written.
    static std::string Slurp(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    fs::path folder;
};

TEST_F(RunOptions, ABadValueIsOneLineOnStderrAndExitTwo) {
    std::ofstream(File("broken.json")) << "{\"Song Infos\": {\"SongClip\": \"Clock\"}\n\"Notes\": [";
    std::ofstream(File("no-clip.json")) << R"({"Song Infos": {"SongClip": "No Such Song"}, "Notes": []})";
    const struct {
        std::string args, message;
    } cases[] = {
        {"--play Nope", "zorvat: --play: no song \"Nope\" in the catalogue"},
        {"--chart " + File("missing.json"), "zorvat: --chart: cannot read " + File("missing.json")},
        {"--chart " + File("broken.json"), "zorvat: --chart: " + File("broken.json") +
                                               " is not valid JSON (Chart " + File("broken.json") +
                                               " is not valid JSON at line 2, column 1"},
        {"--chart " + File("no-clip.json"), "zorvat: --chart: the song clip \"Gameplay Data/No Such Song\""},
        {"--play Clock --seek -1", "zorvat: --seek needs a song time of 0 seconds or more"},
        {"--play Clock --seek soon", "zorvat: --seek needs a song time of 0 seconds or more"},
        {"--play Clock --until nan", "zorvat: --until needs a song time of 0 seconds or more"},
        {"--play Clock --season 4", "zorvat: --season needs a season number from 0 to 3"},
        {"--seek 3", "zorvat: --season, --seek, --until, --bot and --record need a run: give --play or --chart"},
        {"--play Clock --chart " + File("broken.json"),
         "zorvat: --play and --chart cannot be given together"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        // Should a bad value be accepted after all, five frames bound the run, and the screenshot
        // or output would give it away.
        const RunResult r = Zorvat(c.args + " --frames 5 --screenshot " + File("never.png"));
        EXPECT_EQ(r.exit, 2);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // check and the message may go on after it.
        EXPECT_EQ(r.err.rfind(c.message, 0), 0u) << r.err;
        // A value the parser refuses is followed by the usage; a run that cannot be made says why
        // in one line.
        if (c.args.find("--play Nope") == 0 || c.args.find("--chart") == 0) {
            // The first line break must also be the last character. On empty output both sides
            // would be the largest size and agree, but the prefix check above has already failed
            // then.
            EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
        }
        EXPECT_TRUE(r.out.empty()) << "nothing ran: " << r.out;
        EXPECT_FALSE(fs::exists(File("never.png")));
    }
}

TEST_F(RunOptions, TheSameOptionsAndSeedWriteTheSameEventsAndState) {
    const std::string common =
        "--play Lantern --seed 7 --seek 8 --until 14 --season 2 --practice --input " + File("go.txt");
    const RunResult a = Zorvat(common + " --events " + File("a.events") + " --state " + File("a.state"));
    const RunResult b = Zorvat(common + " --events " + File("b.events") + " --state " + File("b.state"));
    ASSERT_EQ(a.exit, 0) << a.err;
    ASSERT_EQ(b.exit, 0) << b.err;
    const std::string events = Slurp(File("a.events")), state = Slurp(File("a.state"));
    EXPECT_EQ(events, Slurp(File("b.events")));
    EXPECT_EQ(state, Slurp(File("b.state")));

    // The run started at 8 s at the first move and stopped at the first frame at or past 14 s.
    const std::size_t first = events.find(R"("song":8,"event":"PlayerFirstMove","payload":[]})");
    EXPECT_NE(first, std::string::npos) << events.substr(0, 400);
    // The name takes up characters 18 to 32 of the match, so a search from 40 on skips the event
    // just found and sees only a later one.
    EXPECT_EQ(events.find("PlayerFirstMove", first + 40), std::string::npos) << "once";
    EXPECT_NE(events.find(R"("event":"OnTimeAudioChange")"), std::string::npos);
    EXPECT_EQ(state.rfind(R"({"frame":)", 0), 0u);
    // The comma is part of the match, so a time such as 14.008 would not pass for 14.
    EXPECT_NE(state.find(R"("song":14,)"), std::string::npos) << state.substr(0, 200);
    EXPECT_NE(state.find(R"("kind":"Squid","state":"NotExist")"), std::string::npos);
    EXPECT_NE(state.find(R"("state":"Rhythm")"), std::string::npos);
    EXPECT_NE(state.find(R"("shown":true,"harmful":true)"), std::string::npos);
}

TEST_F(RunOptions, AChartOutsideTheCatalogueWithoutHazardsPlays) {
    std::ofstream(File("empty.json")) << R"({"Song Infos": {"SongClip": "Clock"}, "Notes": []})";
    // The nudge in go.txt is needed even without hazards, because song time has to run for --until
    // 1 to be reached.
    const RunResult r = Zorvat("--chart " + File("empty.json") + " --input " + File("go.txt") +
                               " --until 1 --screenshot " + File("run.png"));
    EXPECT_EQ(r.exit, 0) << r.err;
    EXPECT_TRUE(fs::exists(File("run.png")));
}

}  // namespace
