// Replays recorded from scripted runs of shipped songs play back hash for hash, through a death,
// a revive, a pause and a seek; a replay whose input moved by one frame, or whose chart changed,
// is caught at the first state hash after the change; a changed chart is refused outright.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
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

class Replay : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("zorvat-replay-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    std::string File(const std::string& name) const { return (folder / name).string(); }
    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(folder / name) << text;
    }
    std::string Slurp(const std::string& name) const {
        std::ifstream in(folder / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    RunResult Zorvat(const std::string& args) {
        return RunCommand("timeout 120 " + ShellQuoted(ZORVAT_APP) +
                          " --headless --size 320x180 --prefs-dir " +
                          ShellQuoted(File("prefs-" + std::to_string(runs++))) + " " + args);
    }
    // Records a run of `chart` steered by `script`; answers the replay's file name.
    std::string Record(const std::string& name, const std::string& chart, const std::string& script,
                       const std::string& extra) {
        Write(name + ".txt", script);
        const RunResult r =
            Zorvat("--chart " + ShellQuoted(chart) + " --input " + ShellQuoted(File(name + ".txt")) +
                   " --record " + ShellQuoted(File(name + ".rep")) + " --events " +
                   ShellQuoted(File(name + ".jsonl")) + " " + extra);
        EXPECT_EQ(r.exit, 0) << r.err;
        return File(name + ".rep");
    }
    RunResult Verify(const std::string& replay) {
        return Zorvat("--replay " + ShellQuoted(replay) + " --verify");
    }

    fs::path folder;
    int runs = 0;
};

// The shipped charts, Clock first: it has the spot where standing still dies.
std::vector<std::string> ShippedCharts() {
    std::vector<std::string> charts;
    for (const auto& entry : fs::directory_iterator(fs::path(ZORVAT_SOURCE_DIR) / "assets" / "Gameplay Data"))
        if (entry.path().extension() == ".json") charts.push_back(entry.path().string());
    std::sort(charts.begin(), charts.end(), [](const std::string& a, const std::string& b) {
        const bool ca = fs::path(a).stem() == "Clock", cb = fs::path(b).stem() == "Clock";
        return ca != cb ? ca : a < b;
    });
    return charts;
}

// The frame a desync is reported at, or -1.
long DesyncFrame(const std::string& err) {
    std::smatch m;
    if (!std::regex_search(err, m, std::regex("parts from the run at frame ([0-9]+)"))) return -1;
    return std::stol(m[1]);
}

// Every line of the replay as it stands, with the first input line at `frame` moved to the next.
std::string MoveInputByOneFrame(const std::string& text, long frame) {
    std::istringstream lines(text);
    std::string out;
    bool moved = false;
    for (std::string line; std::getline(lines, line);) {
        const std::string at = std::to_string(frame) + " move ";
        if (!moved && line.rfind(at, 0) == 0) {
            line = std::to_string(frame + 1) + line.substr(std::to_string(frame).size());
            moved = true;
        }
        out += line + "\n";
    }
    EXPECT_TRUE(moved) << "no move at frame " << frame;
    return out;
}

TEST_F(Replay, ScriptedRunsOfShippedSongsPlayBackHashForHash) {
    const std::vector<std::string> charts = ShippedCharts();
    ASSERT_GE(charts.size(), 2u);
    // Standing right of the start in Clock: three hits, the free revive, then a pause; nudges every
    // two seconds start the song again after the revive.
    std::string dying = "1 move 1 0\n20 move 0 0\n";
    for (int f = 600; f <= 2800; f += 240)
        dying += std::to_string(f) + " move 0.3 0\n" + std::to_string(f + 2) + " move 0 0\n";
    dying += "2500 pause\n2620 continue\n";
    const std::string walking =
        "1 move 1 0\n60 move 0 -1\n200 move -0.6 0.8\n330 dash\n420 move 0 0\n"
        "500 pause\n560 continue\n600 move 0.7 -0.7\n700 dash\n760 move 0 0\n";
    struct Case {
        std::string name, script, extra;
    };
    std::vector<Case> cases = {{"dying", dying, "--frames 3000"}, {"walking", walking, "--frames 1200"}};
    if (charts.size() >= 3) cases.push_back({"sought", walking, "--frames 1200 --seek 20"});
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name + " " + charts[i]);
        const std::string replay = Record(cases[i].name, charts[i], cases[i].script, cases[i].extra);
        const RunResult r = Verify(replay);
        EXPECT_EQ(r.exit, 0) << r.err;
        // Every hash matched, to the recorded end.
        const std::string text = Slurp(cases[i].name + ".rep");
        const std::size_t end = text.rfind('\n', text.size() - 2) + 1;
        const std::string endFrame = text.substr(end, text.find(' ', end) - end);
        EXPECT_NE(r.out.find("hashes matched to frame " + endFrame + "\n"), std::string::npos) << r.out;
        EXPECT_GE(std::count(text.begin(), text.end(), '\n'), 10);
    }
    // The first run died, was revived and paused, and its replay held through all of it.
    const std::string events = Slurp("dying.jsonl");
    for (const char* name :
         {"\"PlayerCanRevive\"", "\"PlayerRevive\"", "\"PauseGameplay\"", "\"ContinueGameplay\""})
        EXPECT_NE(events.find(name), std::string::npos) << name;

    // The stick let go one frame later: caught at the first hash after frame 602.
    Write("late.rep", MoveInputByOneFrame(Slurp("dying.rep"), 602));
    const RunResult late = Verify(File("late.rep"));
    EXPECT_EQ(late.exit, 1);
    EXPECT_EQ(DesyncFrame(late.err), 720) << late.err;
    EXPECT_NE(late.err.find("recorded "), std::string::npos) << late.err;
}

// The revive offer after the free revive is the game's own pause, not an input: the replay keeps
// the taps instead (Watch an advert, the advert's Close), and the run plays back through the
// advert's revive, a pause and the death after it.
TEST_F(Replay, AnAdvertReviveOnTheRunsScreensPlaysBack) {
    const std::string band = (fs::path(ZORVAT_SOURCE_DIR) / "tests" / "app" / "data" / "band.json").string();
    const std::string script =
        "1 move 1 0\n2300 touch 1 160 55\n2302 lift 1\n3150 touch 1 288 163\n3152 lift 1\n"
        "3600 pause\n3700 continue\n";
    const std::string replay = Record("advert", band, script, "--frames 8000");
    const std::string events = Slurp("advert.jsonl");
    for (const char* name :
         {"\"PlayerCanReviveADS\"", "\"SuccessReviveADS\"", "\"PlayerReviveADS\"", "\"PlayerEndGame\""})
        EXPECT_NE(events.find(name), std::string::npos) << name;
    const std::string text = Slurp("advert.rep");
    EXPECT_NE(text.find("\n2300 touch 1 0 160 55\n"), std::string::npos) << text;
    // One pause: the script's; the offer's own pause at the death is the game's answer.
    EXPECT_EQ(std::regex_search(text, std::regex("\n(?!3600 )[0-9]+ pause\n")), false) << text;
    EXPECT_NE(text.find("\n3600 pause\n"), std::string::npos) << text;
    const RunResult r = Verify(replay);
    EXPECT_EQ(r.exit, 0) << r.err;
    const std::size_t end = text.rfind('\n', text.size() - 2) + 1;
    EXPECT_NE(r.out.find("hashes matched to frame " + text.substr(end, text.find(' ', end) - end) + "\n"),
              std::string::npos)
        << r.out;
}

// A player's calibration moves the run's clock against the song: the replay keeps the recording
// player's offsets, and plays back alike for a player of other offsets.
TEST_F(Replay, AReplayKeepsTheRecordingPlayersOffsets) {
    {
        engine::KeyValueStore prefs(File("prefs-0"));  // the recording run's folder
        prefs.SetInt("AudioOffsetMs", 120);
        prefs.SetInt("VisualOffsetMs", -40);
    }
    const std::string band = (fs::path(ZORVAT_SOURCE_DIR) / "tests" / "app" / "data" / "band.json").string();
    const std::string replay = Record("offset", band, "1 move 1 0\n200 move 0 1\n", "--frames 900");
    EXPECT_TRUE(std::regex_search(Slurp("offset.rep"), std::regex("\nclock-offset 0\\.(16|15999)")))
        << Slurp("offset.rep");
    const RunResult r = Verify(replay);
    EXPECT_EQ(r.exit, 0) << r.err;
    EXPECT_NE(r.out.find("hashes matched to frame 900\n"), std::string::npos) << r.out;
}

TEST_F(Replay, AChangedChartIsRefusedAndItsStatesPartAtTheFirstHashAfterTheChange) {
    std::ifstream in(fs::path(ZORVAT_SOURCE_DIR) / "tests" / "app" / "data" / "band.json", std::ios::binary);
    const std::string band{std::istreambuf_iterator<char>(in), {}};
    Write("band.json", band);
    const std::string replay = Record("band", File("band.json"), "1 move 1 0\n3 move 0 0\n", "--frames 900");
    ASSERT_EQ(Verify(replay).exit, 0);

    // The second band a half second later: it would open at 2.9 s, so the states part at the
    // first hash after that, frame 360.
    std::string changed = band;
    const std::size_t at = changed.find("\"Timestamp\": 3.0");
    ASSERT_NE(at, std::string::npos);
    changed.replace(at, 16, "\"Timestamp\": 3.5");
    Write("band.json", changed);
    const RunResult refused = Verify(replay);
    EXPECT_EQ(refused.exit, 2);
    EXPECT_NE(refused.err.find("was recorded on another version of " + File("band.json")), std::string::npos)
        << refused.err;
    EXPECT_NE(refused.err.find("cannot be played back"), std::string::npos) << refused.err;

    // With the chart's hash forged to pass, the run's own hashes still catch it.
    const std::string hashLine = "chart-hash ";
    std::string forged = Slurp("band.rep");
    const RunResult probe = Zorvat("--chart " + ShellQuoted(File("band.json")) + " --frames 1 --record " +
                                   ShellQuoted(File("probe.rep")));
    ASSERT_EQ(probe.exit, 0) << probe.err;
    const std::string probed = Slurp("probe.rep");
    const auto hashOf = [&](const std::string& text) {
        const std::size_t p = text.find(hashLine);
        return text.substr(p + hashLine.size(), 16);
    };
    forged.replace(forged.find(hashLine) + hashLine.size(), 16, hashOf(probed));
    Write("forged.rep", forged);
    const RunResult parted = Verify(File("forged.rep"));
    EXPECT_EQ(parted.exit, 1) << parted.err;
    EXPECT_EQ(DesyncFrame(parted.err), 360) << parted.err;
}

// The bot looks ahead by seeking the hazards and back; its run played back without it matches
// hash for hash, so looking changed nothing.
TEST_F(Replay, ABotRunPlaysBackWithoutTheBot) {
    const RunResult recorded =
        Zorvat("--play Lantern --bot --summary --frames 3600 --record " + ShellQuoted(File("bot.rep")));
    ASSERT_EQ(recorded.exit, 0) << recorded.err;
    EXPECT_NE(recorded.out.find("bot: hits "), std::string::npos) << recorded.out;
    const RunResult r = Verify(File("bot.rep"));
    EXPECT_EQ(r.exit, 0) << r.err;
    EXPECT_NE(r.out.find("30 hashes matched to frame 3600"), std::string::npos) << r.out;
}

// The end screen's "Save replay" (tapped after the score has counted up) writes the run's replay
// to the data folder: it ends with the run, not with the taps after it, and plays back hash for
// hash. Beside the bot, a script may only tap. Only a run won by hand marks its song finished.
TEST_F(Replay, TheEndScreenSavesTheRunsReplay) {
    // Clock's end screen has counted up by frame 8300; "Save replay" sits at the panel's corner.
    Write("tap.txt", "8300 touch 1 227 143\n8303 lift 1\n8330 quit\n");
    const RunResult r = Zorvat("--play Clock --bot --input " + ShellQuoted(File("tap.txt")));
    ASSERT_EQ(r.exit, 0) << r.err;
    std::vector<fs::path> saved;
    for (const auto& entry : fs::directory_iterator(folder / "prefs-0" / "Replays"))
        saved.push_back(entry.path());
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_TRUE(saved[0].filename().string().starts_with("Clock-")) << saved[0];
    EXPECT_NE((r.out + r.err).find("EndGame: replay saved to " + saved[0].string()), std::string::npos)
        << r.out << r.err;
    std::ifstream in(saved[0]);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    // It ends where the run's end screen had counted up, before the tap at frame 8300.
    std::smatch end;
    ASSERT_TRUE(std::regex_search(text, end, std::regex("\n([0-9]+) end "))) << text;
    const long endFrame = std::stol(end[1]);
    EXPECT_GT(endFrame, 7000);
    EXPECT_LT(endFrame, 8300);
    const RunResult played = Verify(saved[0].string());
    EXPECT_EQ(played.exit, 0) << played.err;
    EXPECT_NE(played.out.find("hashes matched to frame " + std::to_string(endFrame)), std::string::npos)
        << played.out;

    // The bot's run leaves the song unfinished; the same run played back through the devices is
    // won by hand, and marks it for Watch.
    const auto prefs = [&](const std::string& dir) {
        return RunCommand(ShellQuoted(ZORVAT_TOOL) + " prefs list --dir " + ShellQuoted(File(dir))).out;
    };
    EXPECT_EQ(prefs("prefs-0").find("Finished - Clock"), std::string::npos) << prefs("prefs-0");
    EXPECT_NE(prefs("prefs-1").find("Finished - Clock\tint\t1"), std::string::npos) << prefs("prefs-1");

    Write("steer.txt", "10 move 1 0\n");
    const RunResult refused = Zorvat("--play Clock --bot --input " + ShellQuoted(File("steer.txt")));
    EXPECT_EQ(refused.exit, 2);
    EXPECT_NE(refused.err.find("steer.txt:1: the bot steers"), std::string::npos) << refused.err;
}

TEST_F(Replay, ABrokenReplayIsOneLineAndExitTwo) {
    Write("empty.rep", "");
    Write("bad.rep", "zorvat-replay 1\nsong Clock\nchart-hash 0000000000000000\n12 jump\n");
    Write("touch.rep", "zorvat-replay 1\nsong Clock\nchart-hash 0000000000000000\n12 touch 1 5 0 0\n");
    const struct {
        std::string args, message;
    } cases[] = {
        {"--replay " + File("missing.rep"), "zorvat: --replay: cannot read " + File("missing.rep")},
        {"--replay " + File("empty.rep"), "zorvat: " + File("empty.rep") + ":1: not a replay"},
        {"--replay " + File("bad.rep"), "zorvat: " + File("bad.rep") + ":4: unknown input \"jump\""},
        {"--replay " + File("touch.rep"), "zorvat: " + File("touch.rep") + ":4: touch needs ID, phase"},
        {"--verify --play Clock", "zorvat: --verify needs --replay"},
        {"--replay " + File("bad.rep") + " --play Clock", "zorvat: --replay brings its own song"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const RunResult r = Zorvat(c.args + " --frames 5");
        EXPECT_EQ(r.exit, 2);
        EXPECT_EQ(r.err.rfind(c.message, 0), 0u) << r.err;
    }
}

}  // namespace
