#include "app/frame_stats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace zorvat {

void FrameStats::Reserve(std::int64_t frames) {
    samples_.reserve(static_cast<std::size_t>(frames > 0 ? frames : 1 << 16));
}

double FrameStats::Quantile(double q) const {
    if (samples_.empty()) return 0;
    std::vector<double> sorted = samples_;
    std::sort(sorted.begin(), sorted.end());
    const auto index = static_cast<std::size_t>(std::ceil(q * static_cast<double>(sorted.size())));
    return sorted[std::min(sorted.size() - 1, index == 0 ? 0 : index - 1)];
}

std::string FrameStats::Summary() const {
    char line[160];
    std::snprintf(line, sizeof line, "frames: %lld  frame time median: %.3f ms  p99: %.3f ms",
                  static_cast<long long>(Count()), Quantile(0.5) * 1e3, Quantile(0.99) * 1e3);
    return line;
}

}  // namespace zorvat
