// The statistics events' names, and the whole seconds of "Play_lose_" rounded halves to even.
#include "game/ads/statistics_events.h"

#include <gtest/gtest.h>

#include "engine/services/analytics.h"
#include "engine/store/key_value_store.h"
#include "game/prefs/pref_controller.h"
#include "tests/ads/ads_fakes.h"

namespace {

using namespace ZorvatGameplay;

TEST(StatisticsEvents, SecondsRoundToTheNearestWholeNumberHalvesToEven) {
    // The .5 inputs are exact in binary, so they are true ties: 12.5 goes down to 12 and 13.5 up
    // to 14, where rounding halves up would give 13 for the first.
    const struct {
        float seconds;
        int whole;
    } cases[] = {{12.5f, 12},  {13.5f, 14},  {0.5f, 0}, {1.5f, 2},
                 {12.49f, 12}, {12.51f, 13}, {0, 0},    {59.99f, 60}};
    for (const auto& c : cases) {
        EXPECT_EQ(StatisticsEvents::WholeSeconds(c.seconds), c.whole) << c.seconds;
        // The song is passed in here, so this test installs no analytics service and sets no
        // current song.
        EXPECT_EQ(StatisticsEvents::PlayLose("Clock", c.seconds),
                  "Play_lose_Clock_" + std::to_string(c.whole));
    }
}

TEST(StatisticsEvents, NamesCarryTheCurrentSong) {
    engine::KeyValueStore::SetSharedFolder("");
    auto fake = std::make_unique<zorvat::testing::FakeAnalytics>();
    // Taken before the move below, which leaves `fake` null; the recorded names are read through
    // this pointer.
    auto* analytics = fake.get();
    engine::AnalyticsService::Install(std::move(fake));
    // The Send calls take no song, so "Lantern" in the expected names comes from here.
    PrefController::CurrentSongID("Lantern");
    StatisticsEvents::SendPlay();
    StatisticsEvents::SendPlayLose(12.5f);
    StatisticsEvents::SendPlayDone();
    EXPECT_EQ(analytics->Names(),
              (std::vector<std::string>{"Play_Lantern", "Play_lose_Lantern_12", "Play_done_Lantern"}));
    engine::AnalyticsService::Install(nullptr);
    engine::KeyValueStore::CloseShared();
}

}  // namespace
