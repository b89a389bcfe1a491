// The menu screens as a player drives them headless: the shipped script unlocks a head by three
// adverts in the shop and equips it, and the next run wears it; the tutorial's overlay ignores a
// tap before its show animation has finished, hands over on the next and asks for the end point
// five seconds later.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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

class MenuDemos : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("zorvat-menu-demos-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    RunResult Zorvat(const std::string& arguments) {
        return RunCommand("timeout 120 " + ShellQuoted(ZORVAT_APP) + " --headless " + arguments);
    }
    std::string Path(const std::string& name) const { return ShellQuoted((folder / name).string()); }
    std::string Slurp(const std::string& name) const {
        std::ifstream in(folder / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(folder / name) << text;
    }
    // The frames of every line of an event log that names `event`.
    std::vector<int> FramesOf(const std::string& log, const std::string& event) const {
        static const std::regex frame(R"re(^\{"frame":(\d+),)re");
        std::vector<int> frames;
        std::istringstream lines(Slurp(log));
        std::smatch m;
        for (std::string line; std::getline(lines, line);)
            if (line.find("\"" + event + "\"") != std::string::npos && std::regex_search(line, m, frame))
                frames.push_back(std::stoi(m[1]));
        return frames;
    }
    // A short run of Clock with the preference folder `prefs`; its last frame's picture.
    std::string RunPicture(const std::string& prefs, const std::string& name) {
        Write("go.txt", "1 move 1 0\n3 move 0 0\n");
        const RunResult r = Zorvat("--play Clock --frames 240 --input " + Path("go.txt") + " --prefs-dir " +
                                   Path(prefs) + " --screenshot " + Path(name));
        EXPECT_EQ(r.exit, 0) << r.err;
        return Slurp(name);
    }

    fs::path folder;
};

TEST_F(MenuDemos, TheShopScriptUnlocksAndEquipsAHeadThatTheNextRunWears) {
    const std::string script = std::string(ZORVAT_SOURCE_DIR) + "/scripts/data/shop_unlock_head.txt";
    const RunResult shop =
        Zorvat("--demo shop --frames 3150 --input " + ShellQuoted(script) + " --prefs-dir " + Path("shop"));
    ASSERT_EQ(shop.exit, 0) << shop.err;
    EXPECT_EQ(FramesOf("shop/events.jsonl", "reward_unlock_items").size(), 3u);
    EXPECT_EQ(FramesOf("shop/events.jsonl", "ad_impression").size(), 3u);
    // The same run with and without the head: only the head tells the pictures apart.
    const std::string bare = RunPicture("bare", "bare.png");
    ASSERT_FALSE(bare.empty());
    EXPECT_EQ(RunPicture("bare", "bare-again.png"), bare) << "a run's picture is the same every time";
    EXPECT_NE(RunPicture("shop", "head.png"), bare) << "the run wears the head";
}

TEST_F(MenuDemos, TheTutorialHandsOverAfterItsShowAnimationAndAsksForTheEndPoint) {
    // The show animation takes 0.7 s (84 frames): the tap at 30 reaches nothing, the one at 150
    // hands over.
    Write("taps.txt", "30 touch 1 960 540\n32 lift 1\n150 touch 1 960 540\n152 lift 1\n");
    const RunResult r = Zorvat("--demo tutorial --frames 900 --input " + Path("taps.txt") + " --prefs-dir " +
                               Path("tutorial") + " --events " + Path("tutorial.jsonl"));
    ASSERT_EQ(r.exit, 0) << r.err;
    const std::vector<int> asked = FramesOf("tutorial.jsonl", "ShowEndPointTutorial");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_NEAR(asked[0], 152 + 600, 3) << "five seconds after the hand-over";
}

}  // namespace
