/*
 * Counts frame times in buckets on a logarithmic scale and reads quantiles back by walking the
 * counts from the shortest up.
 */
#include "app/frame_stats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace zorvat {

void FrameStats::Add(double seconds) {
    // Written as a negation so that NaN, which fails every comparison, also becomes 0.
    if (!(seconds >= 0)) seconds = 0;
    // A 10 ms frame gives ln(100000) / ln(1.01), about 1157.04, so bucket 1157.
    const double steps = std::log(std::max(seconds, kShortest) / kShortest) / std::log(kBucketRatio);
    const auto bucket = static_cast<std::size_t>(std::min(steps, static_cast<double>(kBuckets - 1)));
    ++buckets_[bucket];
    shortest_ = count_ == 0 ? seconds : std::min(shortest_, seconds);
    longest_ = count_ == 0 ? seconds : std::max(longest_, seconds);
    ++count_;
}

double FrameStats::Quantile(double q) const {
    if (count_ == 0) return 0;
    // The rank-th shortest frame, counting from 1.
    const auto rank =
        std::max<std::int64_t>(1, static_cast<std::int64_t>(std::ceil(q * static_cast<double>(count_))));
    std::int64_t seen = 0;
    std::size_t bucket = 0;
    while (bucket + 1 < kBuckets && seen + buckets_[bucket] < rank) seen += buckets_[bucket++];
    // The middle of the bucket, on the logarithmic scale.
    const double middle = kShortest * std::pow(kBucketRatio, static_cast<double>(bucket) + 0.5);
    // Bucket 1157 has its middle near 10.046 ms; with a single 10 ms frame the clamp gives back
    // exactly 10 ms.
    return std::clamp(middle, shortest_, longest_);
}

std::string FrameStats::Summary() const {
    char line[160];
    std::snprintf(line, sizeof line, "frames: %lld  frame time median: %.3f ms  p99: %.3f ms",
                  static_cast<long long>(Count()), Quantile(0.5) * 1e3, Quantile(0.99) * 1e3);
    return line;
}

}  // namespace zorvat
