// zorvat-tool chart prove over every shipped chart: the bot survives each, taking the hits README's
// song table gives; a chart it cannot survive is reported with its deaths and exit 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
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

std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' '), last = text.find_last_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

// The "bot hits" column of README's song table, by song: what the README tells of each chart.
std::map<std::string, std::string> ReadmeBotHits() {
    std::ifstream in(fs::path(ZORVAT_SOURCE_DIR) / "README.md");
    std::map<std::string, std::string> hits;
    std::size_t column = 0;
    bool inTable = false;
    for (std::string line; std::getline(in, line);) {
        if (!inTable && line.rfind("| song |", 0) != 0) continue;
        if (line.rfind('|', 0) != 0) break;
        std::vector<std::string> cells;
        std::stringstream row(line.substr(1));
        for (std::string cell; std::getline(row, cell, '|');) cells.push_back(Trimmed(cell));
        if (!inTable) {
            inTable = true;
            column =
                static_cast<std::size_t>(std::find(cells.begin(), cells.end(), "bot hits") - cells.begin());
        } else if (column < cells.size()) {
            hits[cells[0]] = cells[column];
        }
    }
    return hits;
}

TEST(ChartProve, TheBotSurvivesEveryShippedChartWithTheHitsTheReadmeGives) {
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
    const std::map<std::string, std::string> readme = ReadmeBotHits();
    const RunResult r = Prove(charts);
    for (const std::string& chart : charts) {
        SCOPED_TRACE(chart);
        const std::size_t at = r.out.find(chart + ": hits ");
        ASSERT_NE(at, std::string::npos) << r.out;
        const std::string line = r.out.substr(at, r.out.find('\n', at) - at);
        const std::size_t from = chart.size() + std::string(": hits ").size();
        const std::string hits = line.substr(from, line.find(' ', from) - from);
        EXPECT_NE(line.find(" deaths 0 closest calls:"), std::string::npos) << line;
        const auto row = readme.find(fs::path(chart).stem().string());
        ASSERT_NE(row, readme.end()) << "README's song table has no row for this chart";
        EXPECT_EQ(row->second, hits) << "README's song table tells other hits than the bot takes: " << line;
    }
    EXPECT_EQ(r.exit, 0) << r.err;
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
