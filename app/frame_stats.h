#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace zorvat {

/// CPU time of each frame, summarised as median and 99th percentile on exit. The times are
/// counted in buckets 1% wide, so that any number of frames takes the same small memory; a
/// quantile is exact to within 1%, and never outside the shortest and longest frame.
class FrameStats {
public:
    void Add(double seconds);
    std::int64_t Count() const { return count_; }
    /// The q-quantile (0..1) of the frame times, in seconds; 0 without frames.
    double Quantile(double q) const;
    std::string Summary() const;

    /// The bucket range: shorter and longer frames go to the first and last bucket.
    static constexpr double kShortest = 1e-7;
    static constexpr double kLongest = 1e3;
    static constexpr double kBucketRatio = 1.01;

private:
    static constexpr std::size_t kBuckets = 2316;  // log(kLongest / kShortest) / log(kBucketRatio)
    std::array<std::int64_t, kBuckets> buckets_{};
    std::int64_t count_ = 0;
    double shortest_ = 0, longest_ = 0;
};

}  // namespace zorvat
