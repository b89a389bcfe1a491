// Whole headless runs of a chart of ours, from the first move to the end: checkpoints at 4 and 9 s,
// an undodgeable band at 6, 7, 8, 10 and 13 s, a death with the free revive back to 9 s, the rest
// of the song, and the end point reached by a scripted sweep. Also: a run lost for good ends by
// itself, and the same run twice gives the same bytes, kept as a hash.
#include <gtest/gtest.h>

#include <cstdint>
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

const std::string kData = std::string(ZORVAT_SOURCE_DIR) + "/tests/app/data/";

struct Event {
    int frame;
    double song;
    std::string name, payload;
};

class GoalRun : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("zorvat-goal-run-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    // A run with its own preference store, or with the store `prefs` that runs can share.
    RunResult Run(const std::string& name, const std::string& chart, const std::string& script,
                  const std::string& prefs = "") {
        std::ofstream(folder / (name + ".txt")) << script;
        return RunCommand("timeout 120 " + ShellQuoted(ZORVAT_APP) +
                          " --headless --size 320x180 --prefs-dir " +
                          ShellQuoted((folder / ("prefs-" + (prefs.empty() ? name : prefs))).string()) +
                          " --summary --chart " + ShellQuoted(kData + chart) + " --input " +
                          ShellQuoted((folder / (name + ".txt")).string()) + " --events " +
                          ShellQuoted((folder / (name + ".jsonl")).string()) + " --state " +
                          ShellQuoted((folder / (name + ".json")).string()));
    }
    std::string Slurp(const fs::path& file) const {
        std::ifstream in(folder / file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    std::vector<Event> Events(const std::string& name) const {
        static const std::regex line(
            R"re(\{"frame":(\d+),"song":([^,]+),"event":"([^"]+)","payload":\[(.*)\]\})re");
        std::vector<Event> events;
        std::istringstream lines(Slurp(name + ".jsonl"));
        std::smatch m;
        for (std::string text; std::getline(lines, text);)
            if (std::regex_match(text, m, line))
                events.push_back({std::stoi(m[1]), std::stod(m[2]), m[3], m[4]});
        return events;
    }
    // The script of the won run. The first life and the revive hold the stick to the right; once
    // the last band is over the avatar goes to the bottom-left corner, up to the middle line and
    // 4.4 units right: the end point first shows 5 units inside an edge of a play area 5 units
    // high, that is on the middle line within 3.9 units of the centre, and waits 2 s there. When
    // it shows, a sweep to the right crosses all of those places in 1.4 s.
    std::string WonScript() {
        const RunResult first = Run("first", "goal_run.json", "10 move 1 0\n");
        EXPECT_EQ(first.exit, 0) << first.err;
        int revive = 0, songEnd = 0;
        for (const Event& e : Events("first")) {
            if (e.name == "PlayerRevive") revive = e.frame;
            if (e.name == "OnTimeAudioChange") songEnd = e.frame;
        }
        EXPECT_GT(revive, 0);
        const int park = revive + 700, shown = songEnd + 183;
        std::ostringstream s;
        s << "10 move 1 0\n"
          << park << " move -1 0\n"
          << park + 400 << " move 0 -1\n"
          << park + 800 << " move 0 1\n"
          << park + 880 << " move 1 0\n"
          << park + 961 << " move 0 0\n"
          << shown << " move 1 0\n"
          << shown + 170 << " move 0 0\n";
        return s.str();
    }
    fs::path folder;
};

int Weight(const std::string& asset, const std::string& key) {
    std::smatch m;
    const std::regex field("\"" + key + "\"\\s*:\\s*(-?\\d+)");
    return std::regex_search(asset, m, field) ? std::stoi(m[1]) : -1;
}

TEST_F(GoalRun, AWholeRunReachesCheckpointsRevivesAndEndsAtTheEndPoint) {
    const RunResult r = Run("won", "goal_run.json", WonScript());
    ASSERT_EQ(r.exit, 0) << r.err;

    std::vector<std::string> names;
    std::vector<Event> events;
    for (const Event& e : Events("won")) {
        if (e.name == "OnTimeAudioChange" || e.name == "SetSaveIconUI" || e.name == "PlayerCountRevive")
            continue;
        names.push_back(e.name);
        events.push_back(e);
    }
    ASSERT_EQ(names, (std::vector<std::string>{"PlayerFirstMove", "CountCheckPointCheck", "SetSaveTime",
                                               "CountHitCheck", "CountHitCheck", "CountCheckPointCheck",
                                               "SetSaveTime", "CountHitCheck", "PlayerCanRevive",
                                               "PlayerRevive", "CountReviveCheck", "PlayerFirstMove",
                                               "CountHitCheck", "PlayerEndGame", "TimeSurvivorCheck"}));
    EXPECT_EQ(events[2].payload, "4,\"Save\"");
    EXPECT_EQ(events[6].payload, "9,\"Save\"");
    // The revive puts the song at the last checkpoint exactly; the next move plays it from there.
    EXPECT_EQ(events[9].song, 9);
    EXPECT_EQ(events[11].song, 9);
    // The band at 13 s was prepared again and strikes; the one at 10 s, within 3 s, is gone.
    EXPECT_NEAR(events[12].song, 13, 0.2);
    EXPECT_NE(Slurp("won.json").find("{\"index\":6,"), std::string::npos);
    EXPECT_EQ(Slurp("won.json").find("{\"index\":5,"), std::string::npos);
    // Won: the survival covers the whole song.
    EXPECT_EQ(events[14].payload.substr(0, 3), "64,");

    // The statistics of the end: the run's end, then the end point's.
    const std::string stats = Slurp(fs::path("prefs-won") / "events.jsonl");
    const auto done = stats.find("\"event\":\"Play_done_Clock\"");
    ASSERT_NE(done, std::string::npos) << stats;
    EXPECT_LT(stats.find("\"event\":\"Play_lose_Clock_64\""), done);

    // The summary line, and its score by the formula with the counts of the events (up to its 0..9).
    std::smatch m;
    ASSERT_TRUE(
        std::regex_search(r.out, m,
                          std::regex(R"(song Clock survived (\d+) s \((\d+) %\) hits (\d+) revives (\d+) )"
                                     R"(checkpoints (\d+) score (-?\d+))")))
        << r.out;
    EXPECT_EQ(std::stoi(m[1]), 64);
    EXPECT_EQ(std::stoi(m[2]), 99);
    EXPECT_EQ(std::stoi(m[3]), 4);
    EXPECT_EQ(std::stoi(m[4]), 1);
    EXPECT_EQ(std::stoi(m[5]), 2);
    std::ifstream in(std::string(ZORVAT_SOURCE_DIR) + "/assets/Data/ScoreCalculator.json");
    const std::string asset{std::istreambuf_iterator<char>(in), {}};
    const int base = 64 * Weight(asset, "ScoreTimeSurvivor") + 2 * Weight(asset, "ScoreCheckPoint") -
                     4 * Weight(asset, "ScoreHitReduce") - 1 * Weight(asset, "ScoreReviveReduce");
    const int score = std::stoi(m[6]);
    EXPECT_GE(score, base);
    EXPECT_LE(score, base + 9);
}

TEST_F(GoalRun, ARunLostForGoodEndsByItself) {
    // Against the wall in a band that strikes every second: two deaths, the free revive between
    // them (the held stick plays the song again), and the advert revive offered and left alone
    // until it runs out.
    const RunResult r = Run("lost", "band.json", "10 move 1 0\n");
    ASSERT_EQ(r.exit, 0) << r.err;
    EXPECT_NE(r.out.find(" revives 1 checkpoints 0 score "), std::string::npos) << r.out;
    std::vector<std::string> last;
    for (const Event& e : Events("lost"))
        if (e.name.starts_with("Player") || e.name.starts_with("TimeSurvivor")) last.push_back(e.name);
    ASSERT_GE(last.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(last.end() - 3, last.end()),
              (std::vector<std::string>{"PlayerCanReviveADS", "TimeSurvivorCheckUI", "TimeSurvivorCheck"}));
    // The offer ran its 5.5 s over the paused run.
    const std::vector<Event> events = Events("lost");
    const auto at = [&](const std::string& name) {
        for (const Event& e : events)
            if (e.name == name) return e.frame;
        return -1;
    };
    EXPECT_EQ(at("PauseGameplay"), at("PlayerCanReviveADS"));
    EXPECT_EQ(at("TimeSurvivorCheckUI") - at("PlayerCanReviveADS"), 660);
}

// The summary line's score.
int SummaryScore(const std::string& out) {
    std::smatch m;
    return std::regex_search(out, m, std::regex(R"( score (-?\d+))")) ? std::stoi(m[1]) : INT32_MIN;
}

TEST_F(GoalRun, TheBestScoreIsStoredOnlyWhenHigher) {
    // Runs of one song sharing a store: the won run beats the empty record, the lost one after it
    // scores lower and leaves the record as it was, in the store the next launch reads.
    const auto best = [&] {
        const RunResult list = RunCommand(ShellQuoted(ZORVAT_TOOL) + " prefs list --dir " +
                                          ShellQuoted((folder / "prefs-shared").string()));
        std::smatch m;
        return std::regex_search(list.out, m, std::regex("Best - Clock\ttext\t(-?\\d+)")) ? std::stoi(m[1])
                                                                                          : INT32_MIN;
    };
    const RunResult won = Run("won", "goal_run.json", WonScript(), "shared");
    ASSERT_EQ(won.exit, 0) << won.err;
    const int high = SummaryScore(won.out);
    ASSERT_GT(high, 0) << won.out;
    EXPECT_EQ(best(), high);

    const RunResult lost = Run("lost", "band.json", "10 move 1 0\n", "shared");
    ASSERT_EQ(lost.exit, 0) << lost.err;
    ASSERT_LT(SummaryScore(lost.out), high) << lost.out;
    EXPECT_EQ(best(), high);
}

std::uint64_t Fnv1a(const std::string& bytes) {
    std::uint64_t h = 1469598103934665603ull;
    for (const unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
    return h;
}

TEST_F(GoalRun, TheSameRunTwiceGivesTheSameBytes) {
    const std::string script = WonScript();
    ASSERT_EQ(Run("one", "goal_run.json", script).exit, 0);
    ASSERT_EQ(Run("two", "goal_run.json", script).exit, 0);
    const std::string events = Slurp("one.jsonl"), state = Slurp("one.json");
    EXPECT_EQ(events, Slurp("two.jsonl"));
    EXPECT_EQ(state, Slurp("two.json"));
    // A change in what the run does shows here; update the hash only on purpose. (The run now
    // ends once the end screen has counted its score, so its state is written 2.35 s later; the
    // event log also lists the screens shown and closed; the avatar moves in steps of 1/120 s and
    // answers the first move in its own frame; the main scene shows its home screen first, and its
    // level selection, built with the main scene, selects the first mode's first song; the state
    // names the song's id; the home screen's shake and the sounds' variants draw from the menus'
    // own random stream, no longer from the run's.)
    EXPECT_EQ(Fnv1a(events + state), 0x8606875568296b6dull) << std::hex << Fnv1a(events + state);
}

}  // namespace
