// The frame statistics: quantiles within a bucket's width, in the same memory for any count.
#include "app/frame_stats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using zorvat::FrameStats;

// Feeds the same frame times to FrameStats and to a plain vector, then compares the estimated
// quantiles with the exact ones computed here. The exact value is the nearest rank of the sorted
// samples: 100000 samples at q = 0.5 give rank 50000, index 49999. The rank is at least 1, so q =
// 0 would read the smallest sample; the vector must not be empty.
double Exact(std::vector<double> samples, double q) {
    std::sort(samples.begin(), samples.end());
    const auto rank = std::max<std::size_t>(1, static_cast<std::size_t>(std::ceil(q * samples.size())));
    return samples[rank - 1];
}

TEST(FrameStats, QuantilesAreWithinOnePercentOfTheExactOnes) {
    struct Case {
        const char* name;
        double (*time)(int i);
    };
    // Two cases sit on an edge: 1031 of the 100000 samples are spikes, just over 1 %, so the 0.99
    // quantile is a spike; and exactly half are a microsecond, so the median is the last small one
    // before the minutes.
    for (const Case& c : {
             Case{"steady", [](int) { return 0.008; }},
             Case{"uniform 1..20 ms", [](int i) { return 0.001 + 0.019 * ((i * 7919) % 10007) / 10007.0; }},
             Case{"rare spikes", [](int i) { return i % 97 == 0 ? 0.25 : 0.004 + 1e-6 * (i % 13); }},
             Case{"a microsecond and a minute", [](int i) { return i % 2 ? 1e-6 : 60.0; }},
         }) {
        SCOPED_TRACE(c.name);
        FrameStats stats;
        std::vector<double> samples;
        for (int i = 0; i < 100000; ++i) {
            samples.push_back(c.time(i));
            stats.Add(samples.back());
        }
        EXPECT_EQ(stats.Count(), 100000);
        for (double q : {0.5, 0.99}) {
            const double exact = Exact(samples, q);
            // The tolerance is relative, so a microsecond must be met within 1e-8 s.
            EXPECT_NEAR(stats.Quantile(q), exact, exact * 0.01) << "q = " << q;
        }
    }
}

TEST(FrameStats, NoFramesReadZeroAndOneFrameReadsItself) {
    FrameStats stats;
    EXPECT_EQ(stats.Quantile(0.5), 0);
    stats.Add(0.0123);
    EXPECT_EQ(stats.Quantile(0.5), 0.0123);
    EXPECT_EQ(stats.Quantile(0.99), 0.0123);
    // The buckets are the whole state: a run of any length takes this much.
    static_assert(sizeof(FrameStats) < 32 * 1024);
}

}  // namespace
