// The game from its splash, played by a script as a player plays it: the first launch's notice
// closed, Play on the home screen, a run paused and resumed, two deaths with the free revive between,
// the advert offer declined, Replay on the end screen, then Home from the pause pop-up of the second
// run. The event log shows every screen shown and closed, in order, and the run's own events where
// they belong. A second script drags the level selection to another mode and song before Play.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/store/key_value_store.h"
#include "tests/support/run_program.h"

namespace {

namespace fs = std::filesystem;
using zorvat::testing::RunCommand;
using zorvat::testing::RunResult;
using zorvat::testing::ShellQuoted;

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

std::string Slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A player who has done the tutorial, so that Play on the home screen opens the level selection,
// playing `script` from the splash with the event log and the state at exit in a folder of its own.
class MenuPathRun : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("zorvat-menu-path-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        engine::KeyValueStore prefs((folder / "prefs").string());
        prefs.SetString("PlayTutorial", "False");
    }
    void TearDown() override { fs::remove_all(folder); }

    RunResult Play(const std::string& script) const {
        return RunCommand("timeout 120 " + ShellQuoted(ZORVAT_APP) + " --headless --prefs-dir " +
                          ShellQuoted((folder / "prefs").string()) + " --input " +
                          ShellQuoted(std::string(ZORVAT_SOURCE_DIR) + "/tests/app/data/" + script) +
                          " --events " + ShellQuoted((folder / "events.jsonl").string()) + " --state " +
                          ShellQuoted((folder / "state.json").string()));
    }

    fs::path folder;
};

TEST_F(MenuPathRun, FromTheSplashThroughARunReplayAndHomeTheScreensComeInOrder) {
    const RunResult r = Play("menu_path.txt");
    ASSERT_EQ(r.exit, 0) << r.err;
    const std::string log = Slurp(folder / "events.jsonl");
    EXPECT_EQ(Steps(log), (std::vector<std::string>{
                              "+Home",  // after the splash and the boot
                              "+Notice",
                              "-Notice",  // the first launch's notice, closed by the back key
                              "-Home",
                              "+Mode",
                              "-Mode",  // Play on the home screen, then on the level selection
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
}

// Normal, the second mode, lists Copper Kite, Lantern and Tidepool; the script drags the modes one
// card and Normal's songs one line before Play.
TEST_F(MenuPathRun, DraggedToTheSecondSongOfTheSecondModePlayThatSong) {
    const RunResult r = Play("second_song_path.txt");
    ASSERT_EQ(r.exit, 0) << r.err;
    EXPECT_EQ(Steps(Slurp(folder / "events.jsonl")),
              (std::vector<std::string>{"+Home", "+Notice", "-Notice", "-Home", "+Mode", "-Mode", "+Loading",
                                        "-Loading", "+Gameplay"}));
    // The run that plays at the script's end is Lantern's, some seconds in, with its hazards out.
    const std::string state = Slurp(folder / "state.json");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(
        state, m, std::regex(R"re(^\{"frame":\d+,"song":([0-9.]+),"songId":("[^"]*"|null))re")))
        << state.substr(0, 200);
    EXPECT_EQ(m[2], "\"Lantern\"");
    EXPECT_GT(std::stod(m[1]), 5.0);
    EXPECT_NE(state.find("\"kind\":"), std::string::npos) << "no hazard out at the end";
    // The selection reached the preferences, where the next launch finds it.
    engine::KeyValueStore prefs((folder / "prefs").string());
    EXPECT_EQ(prefs.GetString("CurrentSongID"), "Lantern");
    EXPECT_EQ(prefs.GetString("CurrentSeasonID"), "Winter");
}

// Runs entered from the menus, the second by Replay, record their replays from their own start:
// each saved from its end screen plays back alone, through the taps on the run's screens, hash
// for hash to its end.
TEST_F(MenuPathRun, RunsStartedFromTheMenusSaveReplaysThatPlayBackAlone) {
    const RunResult r = Play("menu_replay_path.txt");
    ASSERT_EQ(r.exit, 0) << r.err;
    std::vector<fs::path> saved;
    for (const auto& entry : fs::directory_iterator(folder / "prefs" / "Replays"))
        saved.push_back(entry.path());
    ASSERT_EQ(saved.size(), 2u);
    std::vector<std::string> ends;
    for (const fs::path& replay : saved) {
        SCOPED_TRACE(replay.string());
        const std::string text = Slurp(replay);
        EXPECT_NE(text.find("\nsong Tidepool\n"), std::string::npos) << text;
        std::smatch end;
        ASSERT_TRUE(std::regex_search(text, end, std::regex("\n([0-9]+) end "))) << text;
        ends.push_back(end[1]);
        const RunResult played =
            RunCommand("timeout 120 " + ShellQuoted(ZORVAT_APP) + " --headless --prefs-dir " +
                       ShellQuoted((folder / ("playback-" + std::to_string(ends.size()))).string()) +
                       " --replay " + ShellQuoted(replay.string()) + " --verify");
        EXPECT_EQ(played.exit, 0) << played.err;
        EXPECT_NE(played.out.find("hashes matched to frame " + ends.back() + "\n"), std::string::npos)
            << played.out;
    }
    EXPECT_NE(ends[0], ends[1]) << "two runs, two replays";
}

}  // namespace
