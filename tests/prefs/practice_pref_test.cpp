// The reached checkpoints of each song: kept in song order, once each, across launches, and a
// damaged entry loses only what does not read.
#include <gtest/gtest.h>

#include <vector>

#include "game/prefs/practice_pref.h"
#include "tests/prefs/prefs_fixture.h"

namespace {

using ZorvatGameplay::PracticePref;

using PracticePrefTest = FreshStoreTest;

TEST_F(PracticePrefTest, ReachedCheckpointsAreKeptInOrderOncePerSongAcrossALaunch) {
    EXPECT_TRUE(PracticePref::Reached("Clock").empty());
    PracticePref::AddReached("Clock", 9.5f);
    PracticePref::AddReached("Clock", 4.25f);
    PracticePref::AddReached("Clock", 9.5f);
    PracticePref::AddReached("Lantern", 30);
    Relaunch();
    EXPECT_EQ(PracticePref::Reached("Clock"), (std::vector<float>{4.25f, 9.5f}));
    EXPECT_EQ(PracticePref::Reached("Lantern"), (std::vector<float>{30}));
    EXPECT_EQ(Store().GetString("Reached - Clock"), "4.25 9.5");
    // The times read back exactly, so that a practice starts where the checkpoint stands.
    PracticePref::AddReached("Clock", 0.1f);
    EXPECT_EQ(PracticePref::Reached("Clock").front(), 0.1f);
}

TEST_F(PracticePrefTest, ADamagedEntryKeepsTheTimesThatRead) {
    Store().SetString("Reached - Clock", "9 soon -1 nan 4 4 1e40x  12.5");
    EXPECT_EQ(PracticePref::Reached("Clock"), (std::vector<float>{4, 9, 12.5f}));
    // Another type under the key reads as none, and a new checkpoint writes a sound entry.
    Store().SetInt("Reached - Lantern", 7);
    EXPECT_TRUE(PracticePref::Reached("Lantern").empty());
    PracticePref::AddReached("Lantern", 3);
    EXPECT_EQ(PracticePref::Reached("Lantern"), (std::vector<float>{3}));
}

TEST(PracticeStart, ThePreRollIsTwoSecondsAndNeverBeforeTheSongsStart) {
    EXPECT_FLOAT_EQ(PracticePref::StartTime(9), 7);
    EXPECT_FLOAT_EQ(PracticePref::StartTime(2), 0);
    EXPECT_FLOAT_EQ(PracticePref::StartTime(0.5f), 0);
}

}  // namespace
