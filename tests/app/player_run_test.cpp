// The avatar in a headless run of a chart with a band over the whole screen: the hits arrive
// one per strike outside the immune time, then the death; practice takes the same hits and
// never dies; and the same options give the same run byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/run_program.h"

namespace {

namespace fs = std::filesystem;
using zorvat::testing::RunCommand;
using zorvat::testing::RunResult;
using zorvat::testing::ShellQuoted;

const std::string kBand = std::string(ZORVAT_SOURCE_DIR) + "/tests/app/data/band.json";

class PlayerRun : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("zorvat-player-run-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        // Still after one step: the band cannot be dodged where the avatar stands.
        std::ofstream(folder / "still.txt") << "10 move 0.5 0\n12 move 0 0\n";
    }
    void TearDown() override { fs::remove_all(folder); }

    RunResult Run(const std::string& name, const std::string& extra) {
        const fs::path prefs = folder / ("prefs-" + name);
        return RunCommand("timeout 120 " + ShellQuoted(ZORVAT_APP) +
                          " --headless --size 320x180 --frames 1400 --prefs-dir " +
                          ShellQuoted(prefs.string()) + " --chart " + ShellQuoted(kBand) + " --input " +
                          ShellQuoted((folder / "still.txt").string()) + " --events " +
                          ShellQuoted((folder / (name + ".jsonl")).string()) + " --state " +
                          ShellQuoted((folder / (name + ".json")).string()) + " " + extra);
    }
    std::string Slurp(const std::string& file) const {
        std::ifstream in(folder / file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // The avatar's events of the log, each with its song time.
    struct Event {
        std::string name;
        double song;
    };
    std::vector<Event> AvatarEvents(const std::string& file) const {
        std::vector<Event> events;
        std::istringstream lines(Slurp(file));
        for (std::string line; std::getline(lines, line);) {
            const auto at = line.find("\"event\":\"");
            if (at == std::string::npos) continue;
            const std::string name = line.substr(at + 9, line.find('"', at + 9) - at - 9);
            if (name != "PlayerFirstMove" && name != "CountHitCheck" && name != "PlayerCanRevive" &&
                name != "PlayerCanReviveADS" && name != "PlayerEndGame")
                continue;
            const auto song = line.find("\"song\":");
            events.push_back({name, std::stod(line.substr(song + 7))});
        }
        return events;
    }
    fs::path folder;
};

std::vector<std::string> Names(const auto& events) {
    std::vector<std::string> names;
    for (const auto& e : events) names.push_back(e.name);
    return names;
}

TEST_F(PlayerRun, EveryStrikeOutsideTheImmuneTimeHitsUntilTheHealthIsGone) {
    const RunResult r = Run("band", "");
    ASSERT_EQ(r.exit, 0) << r.err;
    const auto events = AvatarEvents("band.jsonl");
    ASSERT_EQ(Names(events), (std::vector<std::string>{"PlayerFirstMove", "CountHitCheck", "CountHitCheck",
                                                       "CountHitCheck", "PlayerCanRevive"}));
    // Hits are at least the hurt and the immune time apart (0.25 + 1.5 s).
    for (int i = 2; i <= 3; ++i) EXPECT_GE(events[i].song - events[i - 1].song, 1.75) << i;
    // The die state's spin and shrink take a second after the hurt.
    EXPECT_NEAR(events[4].song - events[3].song, 1.25, 0.05);
    const std::string state = Slurp("band.json");
    EXPECT_NE(state.find("\"avatar\":{\"position\":["), std::string::npos) << state.substr(0, 300);
    // Revived: a new life at the start, waiting for the first move.
    EXPECT_NE(
        state.find("\"state\":\"Idle\",\"second\":null,\"heal\":3,\"reviveCount\":0,\"reviveADSCount\":1"),
        std::string::npos)
        << state.substr(0, 300);
    EXPECT_NE(state.find("\"firstMove\":false"), std::string::npos) << state.substr(0, 300);
}

TEST_F(PlayerRun, PracticeTakesTheSameHitsAndNeverDies) {
    ASSERT_EQ(Run("band", "").exit, 0);
    const RunResult r = Run("practice", "--practice");
    ASSERT_EQ(r.exit, 0) << r.err;
    const auto normal = AvatarEvents("band.jsonl");
    const auto practice = AvatarEvents("practice.jsonl");
    ASSERT_GE(practice.size(), 5u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(practice[i].name, normal[i].name) << i;
        EXPECT_EQ(practice[i].song, normal[i].song) << i;
    }
    for (const auto& e : practice) EXPECT_EQ(e.name.find("PlayerCan"), std::string::npos) << e.name;
    EXPECT_EQ(practice[4].name, "CountHitCheck");
    EXPECT_NE(Slurp("practice.json").find("\"heal\":3,"), std::string::npos);
}

TEST_F(PlayerRun, TheSameOptionsGiveTheSameRunByteForByte) {
    ASSERT_EQ(Run("first", "").exit, 0);
    ASSERT_EQ(Run("second", "").exit, 0);
    EXPECT_EQ(Slurp("first.jsonl"), Slurp("second.jsonl"));
    EXPECT_EQ(Slurp("first.json"), Slurp("second.json"));
    EXPECT_FALSE(Slurp("first.jsonl").empty());
}

TEST_F(PlayerRun, ScriptedFingersSteerThroughTheJoystickAndPressTheDashButton) {
    // The joystick on the left half (LeftControl's default), the dash button on the right.
    std::ofstream(folder / "fingers.txt") << "5 touch 1 400 500\n"
                                             "7 drag 1 600 500\n"
                                             "40 touch 2 1500 300\n"
                                             "45 lift 2\n"
                                             "90 lift 1\n";
    const auto run = [&](const std::string& name, int frames) {
        return RunCommand("timeout 60 " + ShellQuoted(ZORVAT_APP) + " --headless --size 1920x1080 --frames " +
                          std::to_string(frames) + " --prefs-dir " +
                          ShellQuoted((folder / "prefs").string()) + " --chart " + ShellQuoted(kBand) +
                          " --input " + ShellQuoted((folder / "fingers.txt").string()) + " --state " +
                          ShellQuoted((folder / (name + ".json")).string()));
    };
    ASSERT_EQ(run("steering", 30).exit, 0);
    EXPECT_NE(Slurp("steering.json").find("\"velocity\":[6.5,0],\"state\":\"Movement\""), std::string::npos)
        << Slurp("steering.json").substr(0, 300);
    ASSERT_EQ(run("dashing", 42).exit, 0);
    EXPECT_NE(Slurp("dashing.json").find("\"state\":\"Dash\""), std::string::npos)
        << Slurp("dashing.json").substr(0, 300);
    ASSERT_EQ(run("lifted", 120).exit, 0);
    EXPECT_NE(Slurp("lifted.json").find("\"velocity\":[0,0],\"state\":\"Idle\""), std::string::npos)
        << Slurp("lifted.json").substr(0, 300);
}

}  // namespace
