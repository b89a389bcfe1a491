#pragma once

// One thing `chart check` found in a chart: the element it is about, its record class, the song
// time and why.

#include <cstddef>
#include <string>

namespace zorvat::tool {

struct ChartFinding {
    static constexpr std::size_t kChart = static_cast<std::size_t>(-1);
    std::size_t element = kChart;  // index in "Notes"; kChart for the chart as a whole
    std::string record;            // the record's class; empty for an element that makes none
    float time = 0;                // song time in seconds
    std::string why;
};

/// Seconds to the millisecond, without trailing zeros: "4.5", "0.125", "12".
std::string Seconds(double seconds);

/// "element 3 (NoteLazerData) at 4.5 s: why", or "chart: why".
std::string Describe(const ChartFinding& finding);

}  // namespace zorvat::tool
