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

#include "engine/store/key_value_store.h"
#include "game/prefs/accessibility_pref.h"
#include "game/prefs/practice_pref.h"
#include "game/prefs/pref_controller.h"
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
        engine::KeyValueStore::SetSharedFolder(Prefs());
        ZorvatGameplay::PrefController::PlayTutorial(false);
        ZorvatGameplay::AccessibilityPref::NoticeShown(true);
        for (const float t : {16.0f, 32.0f, 48.0f}) ZorvatGameplay::PracticePref::AddReached("Clock", t);
        engine::KeyValueStore::CloseShared();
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

        // Before the first move, and 1.5 s into the pre-roll (180 frames after it).
        const RunResult menuStill = Zorvat("--input " + ShellQuoted(File("menu.txt")) + " --frames " +
                                           std::to_string(firstMove - 1) + " --state " + File("menu.json"));
        ASSERT_EQ(menuStill.exit, 0) << menuStill.err;
        const RunResult cliStill =
            Zorvat("--play Clock --practice-from " + std::to_string(c.index) + " --input " +
                   ShellQuoted(File("go.txt")) + " --frames 1 --state " + File("cli.json"));
        ASSERT_EQ(cliStill.exit, 0) << cliStill.err;
        const std::string still = StateOf(File("menu.json"));
        EXPECT_NE(still.find("\"song\":" + std::to_string(static_cast<int>(c.start)) + ","),
                  std::string::npos)
            << still.substr(0, 120);
        EXPECT_EQ(still, StateOf(File("cli.json")));

        const RunResult menuMoved = Zorvat("--input " + ShellQuoted(File("menu.txt")) + " --frames " +
                                           std::to_string(firstMove + 180) + " --state " + File("menu.json"));
        ASSERT_EQ(menuMoved.exit, 0) << menuMoved.err;
        const RunResult cliMoved =
            Zorvat("--play Clock --practice-from " + std::to_string(c.index) + " --input " +
                   ShellQuoted(File("go.txt")) + " --frames 182 --state " + File("cli.json"));
        ASSERT_EQ(cliMoved.exit, 0) << cliMoved.err;
        const std::string moved = StateOf(File("menu.json"));
        EXPECT_NE(moved, still);
        EXPECT_EQ(moved, StateOf(File("cli.json")));
    }
}

}  // namespace
