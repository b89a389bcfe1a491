#pragma once

#include <string>
#include <vector>

namespace zorvat::tool {

/// zorvat-tool chart prove FILE...: plays each chart headless with the autoplay bot (the zorvat
/// program beside this tool) and prints its hits, deaths and closest calls; 1 when the bot dies
/// on any chart or a chart cannot be played, else 0.
int ProveCharts(const std::vector<std::string>& files);

}  // namespace zorvat::tool
