/*
 * Turns findings into one-line messages for the user.
 */
#include "tools/zorvat-tool/chart_finding.h"

#include <cstdio>

namespace zorvat::tool {

std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof(text), "%.3f", seconds);
    std::string s = text;
    while (s.back() == '0') s.pop_back();
    // The zeros go first and stop at the point: "12.000" becomes "12." and then "12".
    if (s.back() == '.') s.pop_back();
    // A tiny negative such as -0.0001 prints as "-0.000" and shrinks to "-0".
    return s == "-0" ? "0" : s;
}

std::string Describe(const ChartFinding& finding) {
    if (finding.element == ChartFinding::kChart) return "chart: " + finding.why;
    std::string text = "element " + std::to_string(finding.element);
    if (!finding.record.empty()) text += " (" + finding.record + ")";
    return text + " at " + Seconds(finding.time) + " s: " + finding.why;
}

}  // namespace zorvat::tool
