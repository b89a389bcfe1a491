// Practice chosen in the level selection: the switch and the list of the song's reached
// checkpoints start the run where --practice-from does, in the same state before the first move
// and 1.5 s into the pre-roll; the list stops at the last reached checkpoint.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <utility>

#include "game/prefs/accessibility_pref.h"
#include "game/prefs/practice_pref.h"
#include "game/prefs/pref_controller.h"
#include "tests/support/private_prefs.h"
#include "tests/support/run_program.h"

namespace {

namespace fs = std::filesystem;
using zorvat::testing::RunCommand;
using zorvat::testing::RunResult;
using zorvat::testing::ShellQuoted;

class MenuPractice : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("zorvat-menu-practice-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        // A player past the tutorial and the notice who has reached Clock's three checkpoints.
        const zorvat::testing::SharedPrefsIn store(Prefs());
        ZorvatGameplay::PrefController::PlayTutorial(false);
        ZorvatGameplay::AccessibilityPref::NoticeShown(true);
        for (const float t : {16.0f, 32.0f, 48.0f}) ZorvatGameplay::PracticePref::AddReached("Clock", t);
    }
    void TearDown() override { fs::remove_all(folder); }

    std::string Prefs() const { return (folder / "prefs").string(); }
    std::string File(const std::string& name) const { return (folder / name).string(); }
    RunResult Zorvat(const std::string& args) {
        return RunCommand("timeout 120 " + ShellQuoted(ZORVAT_APP) + " --headless --prefs-dir " +
                          ShellQuoted(Prefs()) + " " + args);
    }
    // The state file without its frame number: the menus take frames that a run from the command
    // line does not.
    static std::string StateOf(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        const std::string state{std::istreambuf_iterator<char>(in), {}};
        return std::regex_replace(state, std::regex(R"re(^\{"frame":\d+,)re"), "{");
    }
    fs::path folder;
};

TEST_F(MenuPractice, TheChosenCheckpointStartsTheRunAsPracticeFromItDoes) {
    const struct {
        int nextPresses;
        int index;  // of --practice-from
        float start;
    } cases[] = {{2, 1, 30}, {7, 2, 46}};  // the list ends at the third reached checkpoint
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nextPresses);
        // Home's Play, the practice switch, the list's next arrow, Play; the first move 300 frames on.
        std::string script = "400 touch 1 960 140\n402 lift 1\n500 touch 1 1710 1024\n502 lift 1\n";
        int frame = 560;
        for (int i = 0; i < c.nextPresses; ++i, frame += 60)
            script += std::to_string(frame) + " touch 1 1838 952\n" + std::to_string(frame + 2) + " lift 1\n";
        script += std::to_string(frame) + " touch 1 960 100\n" + std::to_string(frame + 2) + " lift 1\n";
        const int firstMove = frame + 300;
        script += std::to_string(firstMove) + " move 1 0\n" + std::to_string(firstMove + 2) + " move 0 0\n";
        std::ofstream(File("menu.txt")) << script;
        std::ofstream(File("go.txt")) << "2 move 1 0\n4 move 0 0\n";

        // The states of the run from the menus and from --practice-from after as many frames of it.
        const auto states = [&](int framesOfRun) {
            const RunResult menu =
                Zorvat("--input " + ShellQuoted(File("menu.txt")) + " --frames " +
                       std::to_string(firstMove - 1 + framesOfRun) + " --state " + File("menu.json"));
            EXPECT_EQ(menu.exit, 0) << menu.err;
            const RunResult cli = Zorvat("--play Clock --practice-from " + std::to_string(c.index) +
                                         " --input " + ShellQuoted(File("go.txt")) + " --frames " +
                                         std::to_string(1 + framesOfRun) + " --state " + File("cli.json"));
            EXPECT_EQ(cli.exit, 0) << cli.err;
            return std::pair{StateOf(File("menu.json")), StateOf(File("cli.json"))};
        };
        // Before the first move, and 1.5 s into the pre-roll.
        const auto [still, stillFromOption] = states(0);
        EXPECT_NE(still.find("\"song\":" + std::to_string(static_cast<int>(c.start)) + ","),
                  std::string::npos)
            << still.substr(0, 120);
        EXPECT_EQ(still, stillFromOption);
        const auto [moved, movedFromOption] = states(181);
        EXPECT_NE(moved, still);
        EXPECT_EQ(moved, movedFromOption);
    }
}

}  // namespace
