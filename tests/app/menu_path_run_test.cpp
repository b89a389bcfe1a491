// The game from its splash, played by a script as a player plays it: the first launch's notice
// closed, Play on the home screen, a run paused and resumed, two deaths with the free revive between,
// the advert offer declined, Replay on the end screen, then Home from the pause pop-up of the second
// run. The event log shows every screen shown and closed, in order, and the run's own events where
// they belong.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/run_program.h"

namespace {

namespace fs = std::filesystem;
using zorvat::testing::RunCommand;
using zorvat::testing::RunResult;
using zorvat::testing::ShellQuoted;

const std::string kScript = std::string(ZORVAT_SOURCE_DIR) + "/tests/app/data/menu_path.txt";

// The screens' lines ("+Home" shown, "-Home" closed) and the events that move between scenes.
std::vector<std::string> Steps(const std::string& log) {
    static const std::regex screen(R"re("screen":"([^"]+)","shown":(true|false))re");
    static const std::regex event(R"re("event":"(StartUnloadGameplay|PlayerCanReviveADS|PlayerEndGame)")re");
    std::vector<std::string> steps;
    std::istringstream lines(log);
    std::smatch m;
    for (std::string line; std::getline(lines, line);) {
        if (std::regex_search(line, m, screen)) steps.push_back((m[2] == "true" ? "+" : "-") + m[1].str());
        if (std::regex_search(line, m, event)) steps.push_back(m[1]);
    }
    return steps;
}

TEST(MenuPathRun, FromTheSplashThroughARunReplayAndHomeTheScreensComeInOrder) {
    const fs::path folder = fs::temp_directory_path() / ("zorvat-menu-path-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path events = folder / "events.jsonl";
    const RunResult r = RunCommand("timeout 120 " + ShellQuoted(ZORVAT_APP) + " --headless --prefs-dir " +
                                   ShellQuoted((folder / "prefs").string()) + " --input " +
                                   ShellQuoted(kScript) + " --events " + ShellQuoted(events.string()));
    ASSERT_EQ(r.exit, 0) << r.err;
    std::ifstream in(events, std::ios::binary);
    const std::string log{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(Steps(log), (std::vector<std::string>{
                              "+Home",  // after the splash and the boot
                              "+Notice",
                              "-Notice",  // the first launch's notice, closed by the back key
                              "-Home",
                              "+Loading",
                              "-Loading",
                              "+Gameplay",  // Play
                              "+Pause",
                              "-Pause",  // pause, Continue
                              "PlayerCanReviveADS",
                              "+Revive",
                              "-Revive",   // the second death; No
                              "+EndGame",  // the end screen
                              "-EndGame",
                              "-Gameplay",
                              "StartUnloadGameplay",
                              "+Replay",  // Replay
                              "-Replay",
                              "+Loading",
                              "-Loading",
                              "+Gameplay",  // the next run
                              "+Pause",
                              "-Pause",
                              "-Gameplay",
                              "StartUnloadGameplay",
                              "+Unloading",  // Home
                              "-Unloading",
                              "+Home",
                          }));
    fs::remove_all(folder);
}

}  // namespace
