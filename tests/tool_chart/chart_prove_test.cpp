// zorvat-tool chart prove over every shipped chart: the bot survives each but those it is known to
// die on; a chart it cannot survive is reported with its deaths and exit 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/run_program.h"

namespace {

namespace fs = std::filesystem;
using zorvat::testing::RunCommand;
using zorvat::testing::RunResult;
using zorvat::testing::ShellQuoted;

RunResult Prove(const std::vector<std::string>& files) {
    std::string command = "timeout 300 " + ShellQuoted(ZORVAT_TOOL) + " chart prove";
    for (const std::string& f : files) command += " " + ShellQuoted(f);
    return RunCommand(command);
}

// The charts on which the bot still dies, in their densest minutes: the bot (or the chart) has to
// get better. A chart that the bot survives leaves this list, so that the list stays true.
const std::vector<std::string> kBotDiesOn = {"Gauntlet"};

TEST(ChartProve, TheBotSurvivesEveryShippedChartButTheListedOnes) {
    std::vector<std::string> charts;
    for (const auto& entry : fs::directory_iterator(fs::path(ZORVAT_SOURCE_DIR) / "assets" / "Gameplay Data"))
        if (entry.path().extension() == ".json") charts.push_back(entry.path().string());
    std::sort(charts.begin(), charts.end());
    ASSERT_FALSE(charts.empty());
#ifdef ZORVAT_SANITIZE
    // Under the sanitizers a song takes the bot some ten seconds: one proves the path, the
    // release build proves them all.
    charts.resize(1);
#endif
    const RunResult r = Prove(charts);
    bool anyDeath = false;
    for (const std::string& chart : charts) {
        SCOPED_TRACE(chart);
        const std::size_t at = r.out.find(chart + ": hits ");
        ASSERT_NE(at, std::string::npos) << r.out;
        const std::string line = r.out.substr(at, r.out.find('\n', at) - at);
        const bool survived = line.find(" deaths 0 closest calls:") != std::string::npos;
        const bool listed = std::find(kBotDiesOn.begin(), kBotDiesOn.end(),
                                      fs::path(chart).stem().string()) != kBotDiesOn.end();
        EXPECT_EQ(survived, !listed) << line;
        anyDeath = anyDeath || !survived;
    }
    EXPECT_EQ(r.exit, anyDeath ? 1 : 0) << r.err;
}

TEST(ChartProve, AChartTheBotCannotSurviveIsExitOne) {
    // A band over the whole screen every second: no place is safe for long.
    const std::string band = std::string(ZORVAT_SOURCE_DIR) + "/tests/app/data/band.json";
    const RunResult r = Prove({band});
    EXPECT_EQ(r.exit, 1) << r.out << r.err;
    EXPECT_NE(r.out.find(band + ": hits "), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find(" deaths 0 "), std::string::npos) << r.out;
}

}  // namespace
