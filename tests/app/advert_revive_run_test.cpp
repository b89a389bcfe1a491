// Whole headless runs through the revive offer, pressed as a player presses it: the avatar dies
// twice against the wall in a band, the free revive between; then "Watch an advert" on the offer
// and the advert's Close, either after the advert has run to its end (the run revives at its
// checkpoint and plays on) or two seconds into it (no revive; the offer runs out and the end
// screen follows). Both the event log and the statistics file show it.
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

const std::string kBand = std::string(ZORVAT_SOURCE_DIR) + "/tests/app/data/band.json";

// At 320x180 a canvas unit is a sixth of a pixel: the offer's "Watch an advert" is at the
// canvas point (960, 330), the advert's Close at 90 % of the width and the height.
constexpr const char* kYes = "160 55";
constexpr const char* kClose = "288 162";
constexpr int kFps = 120;

struct Event {
    int frame;
    std::string name;
};

class AdvertReviveRun : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("zorvat-advert-revive-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    RunResult Run(const std::string& name, const std::string& script) {
        std::ofstream(folder / (name + ".txt")) << script;
        return RunCommand("timeout 120 " + ShellQuoted(ZORVAT_APP) +
                          " --headless --size 320x180 --summary --prefs-dir " +
                          ShellQuoted((folder / name).string()) + " --chart " + ShellQuoted(kBand) +
                          " --input " + ShellQuoted((folder / (name + ".txt")).string()) + " --events " +
                          ShellQuoted((folder / (name + ".jsonl")).string()));
    }
    std::string Slurp(const fs::path& file) const {
        std::ifstream in(folder / file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // The events of the bus, less the bar's every step.
    std::vector<Event> Events(const std::string& name) const {
        static const std::regex line(R"re(\{"frame":(\d+),"song":[^,]+,"event":"([^"]+)")re");
        std::vector<Event> events;
        std::istringstream lines(Slurp(name + ".jsonl"));
        std::smatch m;
        for (std::string text; std::getline(lines, text);)
            if (std::regex_search(text, m, line) && m[2] != "OnTimeAudioChange")
                events.push_back({std::stoi(m[1]), m[2]});
        return events;
    }
    // The statistics file's event names, in order.
    std::vector<std::string> Statistics(const std::string& name) const {
        static const std::regex line(R"re("event":"([^"]+)")re");
        std::vector<std::string> names;
        std::istringstream lines(Slurp(fs::path(name) / "events.jsonl"));
        std::smatch m;
        for (std::string text; std::getline(lines, text);)
            if (std::regex_search(text, m, line)) names.push_back(m[1]);
        return names;
    }
    static int FrameOf(const std::vector<Event>& events, const std::string& name, int after = 0) {
        for (const Event& e : events)
            if (e.name == name && e.frame > after) return e.frame;
        return -1;
    }
    // The frame of the offer: the first death with the free revive spent.
    int OfferFrame() {
        EXPECT_EQ(Run("plain", "10 move 1 0\n").exit, 0);
        const int offer = FrameOf(Events("plain"), "PlayerCanReviveADS");
        EXPECT_GT(offer, 0);
        return offer;
    }
    // Holds the stick right, presses Yes half a second into the offer and Close `watch` seconds
    // after the advert opened.
    static std::string Script(int offer, double watch) {
        const int yes = offer + kFps / 2, close = yes + static_cast<int>(watch * kFps);
        std::ostringstream s;
        s << "10 move 1 0\n"
          << yes << " touch 1 " << kYes << "\n"
          << yes + 2 << " lift 1\n"
          << close << " touch 1 " << kClose << "\n"
          << close + 2 << " lift 1\n";
        return s.str();
    }
    fs::path folder;
};

TEST_F(AdvertReviveRun, AnAdvertWatchedToTheEndRevivesTheRun) {
    const int offer = OfferFrame();
    const RunResult r = Run("watched", Script(offer, 5.5));
    ASSERT_EQ(r.exit, 0) << r.err;
    const std::vector<Event> events = Events("watched");
    std::vector<std::string> after;
    for (const Event& e : events)
        if (e.frame >= offer && e.name != "PlayerCountRevive") after.push_back(e.name);
    // The offer pauses the run; the reward revives it at the checkpoint (the start here), the held
    // stick plays it again, and the third death, with no revive left, ends it.
    ASSERT_GE(after.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(after.begin(), after.begin() + 6),
              (std::vector<std::string>{"PlayerCanReviveADS", "PauseGameplay", "SuccessReviveADS",
                                        "PlayerReviveADS", "CountReviveCheck", "PlayerFirstMove"}));
    EXPECT_EQ(after.back(), "TimeSurvivorCheck");
    EXPECT_NE(FrameOf(events, "PlayerEndGame", offer), -1);
    EXPECT_EQ(FrameOf(events, "TimeSurvivorCheckUI"), -1) << "the offer was never declined";
    // The reward comes when the advert closes, after its five seconds.
    const int reward = FrameOf(events, "SuccessReviveADS");
    EXPECT_GE(reward - offer, static_cast<int>(5.5 * kFps));
    EXPECT_LE(reward - offer, static_cast<int>(6.5 * kFps));

    const std::vector<std::string> stats = Statistics("watched");
    ASSERT_EQ(stats.size(), 3u) << Slurp(fs::path("watched") / "events.jsonl");
    EXPECT_EQ(stats[0], "ad_impression");
    EXPECT_EQ(stats[1], "reward_revive");
    EXPECT_EQ(stats[2].rfind("Play_lose_Clock_", 0), 0u) << stats[2];
    EXPECT_NE(r.out.find(" revives 2 checkpoints 0 score "), std::string::npos) << r.out;
}

TEST_F(AdvertReviveRun, AnAdvertClosedEarlyGivesNoReviveAndTheOfferRunsOut) {
    const int offer = OfferFrame();
    const RunResult r = Run("closed", Script(offer, 2));
    ASSERT_EQ(r.exit, 0) << r.err;
    const std::vector<Event> events = Events("closed");
    std::vector<std::string> after;
    for (const Event& e : events)
        if (e.frame >= offer) after.push_back(e.name);
    EXPECT_EQ(after, (std::vector<std::string>{"PlayerCanReviveADS", "PauseGameplay", "TimeSurvivorCheckUI",
                                               "TimeSurvivorCheck"}));
    // The offer's 5.5 s stood still for the two seconds of the advert.
    EXPECT_NEAR(FrameOf(events, "TimeSurvivorCheckUI") - offer, 7.5 * kFps, 4);
    EXPECT_EQ(Statistics("closed"), (std::vector<std::string>{"ad_impression"}));
    EXPECT_NE(r.out.find(" revives 1 checkpoints 0 score "), std::string::npos) << r.out;
}

}  // namespace
