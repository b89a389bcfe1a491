// The rewarded advert's cycle: start-up, retries that back off and reset, exactly one outcome per
// shown advert, nothing when none is ready, and the revenue event.
#include "game/ads/ads_manager.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/services/advertising.h"
#include "engine/services/analytics.h"
#include "game/ads/ads_bridge.h"
#include "tests/ads/ads_fakes.h"
#include "zorvat/build_settings.h"

namespace {

using namespace engine;
using namespace ZorvatGameplay;
using zorvat::testing::FakeAdvertising;
using zorvat::testing::FakeAnalytics;

// Puts the real manager and bridge on top of the fake SDK, with a simulated clock of 120 frames a
// second, so waits of many seconds run without real waiting.
class AdsManagerTest : public ::testing::Test {
protected:
    // The manager is added first and then handed to the bridge, since the bridge's static calls
    // reach it through adsManager.
    void SetUp() override {
        GameObject* object = GameObject::Create("[Ads Bridge]");
        manager = object->AddComponent<AdsManager>();
        object->AddComponent<AdsBridge>()->adsManager = manager;
    }
    // Starts the SDK and has the first advert loaded.
    void StartReady() {
        AdsBridge::InitAds();
        sdk->FinishInit();
        sdk->Loaded();
    }
    // Turns seconds into whole frames; the 0.5 rounds to the nearest, so 0.2 s gives 24 frames
    // even if the product falls just below 24.
    void Seconds(double s) {
        for (int i = 0, n = static_cast<int>(s * 120 + 0.5); i < n; ++i) engine.RunFrame();
    }

    // Declared before the engine, so the fakes are installed when it is built and stay in place
    // until it has been destroyed. The sdk and analytics pointers below are also read from this
    // member and need it built first.
    zorvat::testing::InstalledFakes fakes;
    Engine engine{EngineOptions{.simulatedClock = true, .frameTime = 1.0 / 120}};
    FakeAdvertising* sdk = fakes.sdk;
    FakeAnalytics* analytics = fakes.analytics;
    AdsManager* manager = nullptr;
    int completed = 0, failed = 0;
    AdsManager::Action onCompleted = [this] { ++completed; };
    AdsManager::Action onFailed = [this] { ++failed; };
};

TEST_F(AdsManagerTest, StartUpSetsTheKeyAndLoadsTheFirstAdvertOnceInitialised) {
    AdsBridge::InitAds();
    EXPECT_EQ(sdk->sdkKey, zorvat::settings::kADS_SDK_KEY);
    EXPECT_TRUE(sdk->loadTimes.empty());
    // The revenue handler is in place before the SDK reports that it has started.
    EXPECT_TRUE(sdk->revenue);
    sdk->FinishInit();
    ASSERT_EQ(sdk->loadTimes.size(), 1u);
    EXPECT_EQ(sdk->lastUnit, zorvat::settings::kADS_REWARDED_UNIT_ID);
}

TEST_F(AdsManagerTest, FailedLoadsWaitTwoFourEightSecondsAndASuccessResetsTheWait) {
    AdsBridge::InitAds();
    sdk->FinishInit();
    // Fails the pending load and runs frames until a new request appears, then returns the wait in
    // game seconds. The 100 second limit ends the loop if no retry comes; back() is then an older
    // request, the result is not positive, and the comparison fails.
    auto failThenWait = [&] {
        const std::size_t before = sdk->loadTimes.size();
        const float failedAt = Time::time();
        sdk->LoadFailed();
        while (sdk->loadTimes.size() == before && Time::time() < failedAt + 100) engine.RunFrame();
        return sdk->loadTimes.back() - failedAt;
    };
    // The tolerance of 0.02 s is a little over two frames of 1/120 s, since a retry can only fall
    // on a frame.
    EXPECT_NEAR(failThenWait(), 2, 0.02);
    EXPECT_NEAR(failThenWait(), 4, 0.02);
    EXPECT_NEAR(failThenWait(), 8, 0.02);
    EXPECT_EQ(manager->RetryAttemptReward(), 3);
    sdk->Loaded();
    EXPECT_EQ(manager->RetryAttemptReward(), 0);
    // The same wait as after the very first failure; without the reset it would be 16.
    EXPECT_NEAR(failThenWait(), 2, 0.02);
}

TEST(AdsManagerRetry, TheWaitDoublesUpToSixtyFourSeconds) {
    // Indexed by the number of failures: 2 to that power, held at 64 from the sixth on. Powers of
    // two are exact in a float, so the comparison needs no tolerance.
    const float expected[] = {1, 2, 4, 8, 16, 32, 64, 64, 64};
    for (int failures = 0; failures < 9; ++failures)
        EXPECT_EQ(AdsManager::RetryDelay(failures), expected[failures]) << failures;
}

TEST_F(AdsManagerTest, AWatchedAdvertRunsItsCompletionExactlyOnce) {
    StartReady();
    ASSERT_TRUE(AdsBridge::ShowRewardAds(onCompleted, onFailed));
    EXPECT_EQ(sdk->shows, 1);
    Seconds(1);
    // A second on screen with no word from the SDK settles nothing.
    EXPECT_EQ(completed, 0);
    sdk->Reward();
    EXPECT_EQ(completed, 0);  // the outcome waits for the close
    // Counted just before the close, so the comparison at the end sees only requests made from the
    // close onwards.
    const std::size_t loads = sdk->loadTimes.size();
    sdk->Closed();
    EXPECT_EQ(completed, 1);
    Seconds(0.5);  // the close check runs again every frame
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(sdk->loadTimes.size(), loads + 1);  // the next advert is requested
}

TEST_F(AdsManagerTest, ClosedEarlyRunsOnlyTheFailureAction) {
    StartReady();
    ASSERT_TRUE(AdsBridge::ShowRewardAds(onCompleted, onFailed));
    sdk->Closed();
    // Gives the outcome 24 frames to arrive, and a wrong second outcome time to show itself.
    Seconds(0.2);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(failed, 1);
    // The game passes no failure action: nothing runs and nothing breaks.
    sdk->Loaded();
    ASSERT_TRUE(AdsBridge::ShowRewardAds(onCompleted));
    sdk->Closed();
    Seconds(0.2);
    EXPECT_EQ(completed, 0);
    // Still 1 from the first round: the second advert was shown without a failure action.
    EXPECT_EQ(failed, 1);
}

TEST_F(AdsManagerTest, AskingWhileNoneIsReadyAnswersFalseAndRunsNeitherAction) {
    LogCapture log;
    // Before the SDK has started (the consent step is still open), and then with none loaded.
    EXPECT_FALSE(AdsBridge::ShowRewardAds(onCompleted, onFailed));
    AdsBridge::InitAds();
    sdk->FinishInit();
    EXPECT_FALSE(AdsBridge::ShowRewardAds(onCompleted, onFailed));
    // One line for each of the two refusals above.
    EXPECT_EQ(log.Count(LogLevel::Info, "Ad not ready"), 2);
    EXPECT_EQ(sdk->shows, 0);
    // A request refused while another advert is on screen leaves that advert's actions alone.
    sdk->Loaded();
    int otherCompleted = 0;
    ASSERT_TRUE(AdsBridge::ShowRewardAds([&] { ++otherCompleted; }));
    sdk->Reward();
    // Refused because showing the advert used it up. The reward has already arrived, so if this
    // call replaced the stored actions, the close below would run the wrong completion.
    EXPECT_FALSE(AdsBridge::ShowRewardAds(onCompleted, onFailed));
    sdk->Closed();
    Seconds(0.5);
    EXPECT_EQ(otherCompleted, 1);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(failed, 0);
}

TEST_F(AdsManagerTest, ADisplayFailureRequestsANewAdvertAtOnce) {
    StartReady();
    ASSERT_TRUE(AdsBridge::ShowRewardAds(onCompleted, onFailed));
    const std::size_t loads = sdk->loadTimes.size();
    sdk->DisplayFailed();
    // No frame runs between the failure and this check, so the request must come from within the
    // callback and not from a timed retry.
    EXPECT_EQ(sdk->loadTimes.size(), loads + 1);
    // Both counters only go up, so a sum of 0 means that neither action ran.
    EXPECT_EQ(completed + failed, 0);
}

TEST_F(AdsManagerTest, EveryPaidImpressionSendsAdImpressionWithSixParameters) {
    StartReady();
    ASSERT_TRUE(AdsBridge::ShowRewardAds(onCompleted));
    // The test plays the SDK's part and calls the handler itself; showing the fake advert reports
    // no revenue.
    sdk->revenue(sdk->Info());
    ASSERT_EQ(analytics->events.size(), 1u);
    const auto& event = analytics->events[0];
    EXPECT_EQ(event.name, "ad_impression");
    // The order matters, as the loop compares by index. So does the type: variants are equal only
    // if they hold the same alternative, so "value" has to be sent as a number and not as text.
    const std::vector<std::pair<std::string, std::variant<std::string, double>>> expected{
        {"ad_platform", std::string(zorvat::settings::kADS_PLATFORM_NAME)},
        {"ad_source", std::string("Test Network")},
        {"ad_unit_name", std::string(zorvat::settings::kADS_REWARDED_UNIT_ID)},
        {"ad_format", std::string("REWARDED")},
        {"value", 0.03},
        {"currency", std::string("USD")},
    };
    // Stops the test on a mismatch, because the loop indexes both lists by the expected size.
    ASSERT_EQ(event.parameters.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(event.parameters[i].name, expected[i].first);
        EXPECT_EQ(event.parameters[i].value, expected[i].second) << expected[i].first;
    }
}

// The second bridge has no manager set, so finding this fixture's manager through Instance()
// proves that the first bridge stayed. The first bridge shares an object with its manager, so
// destroying that object removes both and leaves the static call without an instance.
TEST_F(AdsManagerTest, ASecondBridgeStandsDownAndNoBridgeMeansNoAdvert) {
    GameObject* second = GameObject::Create("second");
    second->AddComponent<AdsBridge>();
    engine.RunFrame();
    EXPECT_EQ(AdsBridge::Instance()->adsManager.Get(), manager);
    EXPECT_EQ(SceneManager::Find("second"), nullptr);
    Destroy(manager->GetGameObject());
    engine.RunFrame();
    EXPECT_EQ(AdsBridge::Instance(), nullptr);
    EXPECT_FALSE(AdsBridge::ShowRewardAds(onCompleted, onFailed));
}

}  // namespace
