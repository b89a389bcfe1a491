// The avatar of a headless run of "Clock" answers a scripted move and dash in the frame they
// arrive, as the run's state file shows it, at 120, 90 and 60 frames a second, and moves on every
// frame of the move.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "tests/support/run_program.h"

namespace {

namespace fs = std::filesystem;
using zorvat::testing::RunCommand;
using zorvat::testing::ShellQuoted;

// Samples a motion by running the program once for each frame of interest and comparing runs that
// differ only in where they stop. After() writes the script, starts a fresh process for that many
// frames and reads an Avatar from the state file; the test then subtracts neighbouring frames.
// This holds only as long as the same script repeats the same motion in each run. The int
// parameter is the frame rate, which sets both the step and the scripted frames.
struct Avatar {
    double x = 0, y = 0, vx = 0, vy = 0;
};

class FeelRun : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("zorvat-feel-run-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    // The avatar in the state file of a run stopped after `frames` frames.
    Avatar After(int frames, const std::string& script) {
        std::ofstream(folder / "input.txt") << script;
        const fs::path state = folder / "state.json";
        // std::to_string keeps six decimals, so 1/120 is passed as 0.008333. At 6.5 units a second
        // that changes one step by about 2e-6, well under the 1e-4 the test allows.
        const auto r = RunCommand(
            "timeout 60 " + ShellQuoted(ZORVAT_APP) + " --headless --size 320x180 --play Clock --fixed-dt " +
            std::to_string(1.0 / GetParam()) + " --frames " + std::to_string(frames) + " --prefs-dir " +
            ShellQuoted((folder / "prefs").string()) + " --input " +
            ShellQuoted((folder / "input.txt").string()) + " --state " + ShellQuoted(state.string()));
        EXPECT_EQ(r.exit, 0) << r.err;
        std::ifstream in(state);
        const std::string text{std::istreambuf_iterator<char>(in), {}};
        static const std::regex avatar(
            R"re("avatar":\{"position":\[([^,\]]+),([^\]]+)\],"velocity":\[([^,\]]+),([^\]]+)\])re");
        std::smatch m;
        // Without a match the failure is recorded and a zero Avatar returned, so the caller's
        // comparisons still run.
        if (!std::regex_search(text, m, avatar)) {
            ADD_FAILURE() << "no avatar in the state file:\n" << text.substr(0, 300);
            return {};
        }
        return {std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4])};
    }

    fs::path folder;
};

TEST_P(FeelRun, AScriptedMoveAndDashMoveTheAvatarInTheirOwnFrame) {
    // Integer division: at 90 frames a second the move falls on frame 22 and the dash on frame 67.
    const int move = GetParam() / 4, dash = move + GetParam() / 2;
    const std::string script = std::to_string(move) + " move 1 0\n" + std::to_string(dash) + " dash\n";
    const Avatar before = After(move - 1, script), at = After(move, script), next = After(move + 1, script);
    EXPECT_EQ(before.vx, 0);
    EXPECT_NEAR(at.vx, 6.5, 1e-3) << "the move's own frame has its velocity";
    EXPECT_GT(at.x, before.x) << "and draws the avatar moved";
    EXPECT_NEAR(next.x - at.x, 6.5 / GetParam(), 1e-4) << "a step of the frame's length";
    const Avatar beforeDash = After(dash - 1, script), atDash = After(dash, script);
    EXPECT_NEAR(beforeDash.vx, 6.5, 1e-3);
    EXPECT_GT(atDash.vx, 19) << "the dash's own frame has the dash's speed";
    // At 60 frames a second this asks for more than 0.317 units in one frame; the plain move
    // covers 0.108, so it cannot pass without the dash.
    EXPECT_GT(atDash.x - beforeDash.x, 19.0 / GetParam());
}

INSTANTIATE_TEST_SUITE_P(FrameRates, FeelRun, ::testing::Values(120, 90, 60),
                         [](const auto& test) { return std::to_string(test.param) + "fps"; });

}  // namespace
