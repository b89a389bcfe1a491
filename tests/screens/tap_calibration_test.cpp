// The tap test turns 16 taps into an audio offset, whatever slips the player makes.
#include <gtest/gtest.h>

#include <vector>

#include "game/screens/tap_calibration.h"

namespace {

using ZorvatGameplay::TapCalibration;

struct TapCase {
    const char* name;
    std::vector<double> lateness;  // seconds after each beat, one per tap
    int expectedMs;
};

TEST(TapCalibration, TheMedianOfTheTapsThatAgreeIsTheOffset) {
    const std::vector<TapCase> cases = {
        {"steady, late", std::vector<double>(16, 0.080), 80},
        {"jitter and three late slips",
         {0.072, 0.088, 0.080, 0.231, 0.076, 0.084, 0.079, 0.081, 0.210, 0.070, 0.090, 0.083, 0.077, 0.190,
          0.085, 0.075},
         80},
        {"an early tapper",
         {-0.040, -0.036, -0.044, -0.041, -0.039, -0.043, -0.037, -0.040, -0.042, -0.038, -0.040, -0.045,
          -0.035, -0.040, -0.041, -0.039},
         -40},
        // At 120 beats a minute a tap 0.3 s late is nearer the next beat: it counts as 0.2 s early.
        {"a tap nearer the next beat",
         {0.050, 0.050, 0.050, 0.050, 0.300, 0.050, 0.050, 0.050, 0.050, 0.050, 0.050, 0.050, 0.050, 0.050,
          0.050, 0.050},
         50},
    };
    for (const TapCase& c : cases) {
        SCOPED_TRACE(c.name);
        TapCalibration test(120, 2.0);
        for (int i = 0; i < static_cast<int>(c.lateness.size()); ++i) {
            EXPECT_FALSE(test.OffsetMs()) << "no offset before the 16th tap";
            test.Tap(test.BeatTime(i) + c.lateness[i]);
        }
        EXPECT_TRUE(test.Done());
        EXPECT_EQ(test.OffsetMs(), c.expectedMs);
    }
}

TEST(TapCalibration, ExtraTapsAreIgnoredAndResetStartsOver) {
    TapCalibration test(100, 0.5);
    for (int i = 0; i < TapCalibration::kBeats; ++i) test.Tap(test.BeatTime(i) + 0.120);
    test.Tap(test.BeatTime(16) - 0.2);
    EXPECT_EQ(test.Taps(), TapCalibration::kBeats);
    EXPECT_EQ(test.OffsetMs(), 120);
    test.Reset();
    EXPECT_EQ(test.Taps(), 0);
    EXPECT_FALSE(test.OffsetMs());
    test.Tap(0.0);  // before the first beat: counted against it
    EXPECT_EQ(test.Taps(), 1);
}

}  // namespace
