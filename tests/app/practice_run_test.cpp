// Practice runs from the command line: a normal run keeps the checkpoints it reaches, a later
// launch practises from one of them 2 s before it, in the state a run sought there shows, takes
// every hit without dying, and counts the hits of each section between checkpoints.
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

// Checkpoints at 4 and 9 s; a band over the whole screen at 6, 7, 8, 10 and 13 s.
const std::string kChart = std::string(ZORVAT_SOURCE_DIR) + "/tests/app/data/goal_run.json";

class PracticeRun : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("zorvat-practice-run-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        std::ofstream(File("go.txt")) << "1 move 1 0\n";
    }
    void TearDown() override { fs::remove_all(folder); }

    RunResult Zorvat(const std::string& args) {
        return RunCommand("timeout 120 " + ShellQuoted(ZORVAT_APP) +
                          " --headless --size 320x180 --prefs-dir " + ShellQuoted(File("prefs")) +
                          " --chart " + ShellQuoted(kChart) + " " + args);
    }
    // A normal run as far as both checkpoints, which it keeps for later launches.
    void ReachBothCheckpoints() {
        const RunResult r = Zorvat("--input " + ShellQuoted(File("go.txt")) + " --until 9.5");
        ASSERT_EQ(r.exit, 0) << r.err;
    }
    std::string File(const std::string& name) const { return (folder / name).string(); }
    static std::string Slurp(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    fs::path folder;
};

TEST_F(PracticeRun, APracticeStartsTwoSecondsBeforeTheCheckpointAsARunSoughtThere) {
    ReachBothCheckpoints();
    const struct {
        int index;
        std::string seek;
    } cases[] = {{0, "2"}, {1, "7"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        const std::string practice = File("practice.json"), sought = File("sought.json");
        // Before the first move, and 1.5 s into the pre-roll.
        for (const char* frames : {"2", "181"}) {
            const std::string common = " --input " + ShellQuoted(File("go.txt")) + " --frames " + frames;
            ASSERT_EQ(
                Zorvat("--practice-from " + std::to_string(c.index) + common + " --state " + practice).exit,
                0);
            ASSERT_EQ(Zorvat("--practice --seek " + c.seek + common + " --state " + sought).exit, 0);
            const std::string state = Slurp(practice);
            EXPECT_NE(state.find("\"notes\""), std::string::npos) << state.substr(0, 200);
            EXPECT_EQ(state, Slurp(sought));
        }
    }
}

TEST_F(PracticeRun, HitsNeverEndAPracticeAndAreCountedBySection) {
    ReachBothCheckpoints();
    // From 2 s: the bands at 6 and 7 s before the checkpoint at 9 s (the one at 8 s meets the immune
    // time of the hit before), those at 10 and 13 s after it; a normal run dies at the third hit.
    const RunResult r = Zorvat("--practice-from 0 --summary --input " + ShellQuoted(File("go.txt")) +
                               " --until 14 --events " + ShellQuoted(File("events.jsonl")));
    ASSERT_EQ(r.exit, 0) << r.err;
    EXPECT_NE(r.out.find(" hits 4 revives 0 checkpoints 2 "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(" practice sections 0 2 2\n"), std::string::npos) << r.out;
    const std::string events = Slurp(File("events.jsonl"));
    EXPECT_EQ(events.find("PlayerCanRevive"), std::string::npos);
    EXPECT_EQ(events.find("PlayerEndGame"), std::string::npos);
    // A practice adds no checkpoint of its own: the song keeps the two of the normal run.
    EXPECT_EQ(Zorvat("--practice-from 2 --frames 1").exit, 2);
}

TEST_F(PracticeRun, ACheckpointNotReachedIsOneLineOnStderrAndExitTwo) {
    const RunResult none = Zorvat("--practice-from 0 --frames 1");
    EXPECT_EQ(none.exit, 2);
    EXPECT_EQ(none.err,
              "zorvat: --practice-from: song \"Clock\" has 0 reached checkpoints, numbered from 0\n");
    ReachBothCheckpoints();
    const RunResult beyond = Zorvat("--practice-from 2 --frames 1");
    EXPECT_EQ(beyond.exit, 2);
    EXPECT_EQ(beyond.err,
              "zorvat: --practice-from: song \"Clock\" has 2 reached checkpoints, numbered from 0\n");
    EXPECT_TRUE(beyond.out.empty()) << beyond.out;
    for (const char* args :
         {"--practice-from -1", "--practice-from x", "--practice-from 0 --seek 3"}) {
        SCOPED_TRACE(args);
        EXPECT_EQ(Zorvat(std::string(args) + " --frames 1").exit, 2);
    }
}

}  // namespace
