#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zorvat {

/// CPU time of each frame, summarised as median and 99th percentile on exit.
class FrameStats {
public:
    void Reserve(std::int64_t frames);
    void Add(double seconds) { samples_.push_back(seconds); }
    std::int64_t Count() const { return static_cast<std::int64_t>(samples_.size()); }
    /// The q-quantile (0..1) of the frame times, in seconds; 0 without frames.
    double Quantile(double q) const;
    std::string Summary() const;

private:
    std::vector<double> samples_;
};

}  // namespace zorvat
