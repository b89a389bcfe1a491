/*
 * Starts the advertising SDK, keeps a rewarded advert requested and turns the SDK's notifications
 * into one outcome per shown advert. InitSdk leads to OnSdkInitialized, which installs the
 * listener and asks for the first load. ShowReward stores the caller's two actions; the reward and
 * closed notifications then only set flags, and CloseCheck picks the action from them and requests
 * the next advert. A failed load is repeated after a growing delay.
 */
#include "game/ads/ads_manager.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/services/advertising.h"
#include "engine/services/analytics.h"
#include "zorvat/build_settings.h"

namespace ZorvatGameplay {
namespace {

// The reference is taken by value because the coroutine goes on after its caller has returned, and
// it is looked up again after the wait, as the manager may be gone by then.
engine::Routine LoadAfter(engine::Ref<AdsManager> manager, float seconds) {
    co_await engine::WaitSeconds(seconds);
    if (AdsManager* m = manager.Get()) m->LoadRewardedAd();
}

}  // namespace

const char* const AdsManager::kPlatformName = zorvat::settings::kADS_PLATFORM_NAME;

float AdsManager::RetryDelay(int failures) {
    // Two to the power of the failure count, with the exponent held to 0..6: 1 failure gives 2 s,
    // 3 give 8 s, and 6 or more stay at 64 s.
    return std::ldexp(1.0f, std::clamp(failures, 0, 6));
}

void AdsManager::InitSdk() {
    sdkKey = zorvat::settings::kADS_SDK_KEY;
    adUnitIdReward = zorvat::settings::kADS_REWARDED_UNIT_ID;
    engine::AdvertisingSdk& sdk = engine::AdvertisingSdk::Current();
    // The callbacks capture this reference instead of the bare pointer, so a notification that
    // arrives after the manager is gone does nothing.
    const engine::Ref<AdsManager> self(this);
    sdk.SetSdkKey(sdkKey);
    sdk.Initialize([self] {
        if (AdsManager* m = self.Get()) m->OnSdkInitialized();
    });
    sdk.SetRevenuePaidHandler(&AdsManager::OnAdRevenuePaid);
}

void AdsManager::OnSdkInitialized() {
    engine::Log::Info("Ads: SDK initialised");
    const engine::Ref<AdsManager> self(this);
    engine::RewardedAdListener listener;
    listener.loaded = [self](const std::string&, const engine::AdInfo&) {
        if (AdsManager* m = self.Get()) m->OnRewardedAdLoaded();
    };
    listener.loadFailed = [self](const std::string&, const std::string& error) {
        if (AdsManager* m = self.Get()) m->OnRewardedAdLoadFailed(error);
    };
    listener.displayFailed = [self](const engine::AdInfo&, const std::string& error) {
        if (AdsManager* m = self.Get()) m->OnRewardedAdDisplayFailed(error);
    };
    listener.closed = [self](const engine::AdInfo&) {
        if (AdsManager* m = self.Get()) m->OnRewardedAdClosed();
    };
    listener.rewardReceived = [self](const engine::AdInfo&) {
        if (AdsManager* m = self.Get()) m->OnRewardedAdReceivedReward();
    };
    engine::AdvertisingSdk::Current().SetRewardedListener(std::move(listener));
    // Set only once the listener is in place: until then isAvailableVideo answers false and
    // ShowReward refuses, so no advert is shown without its notifications being heard.
    sdkStarted = true;
    LoadRewardedAd();
}

void AdsManager::LoadRewardedAd() {
    engine::AdvertisingSdk::Current().LoadRewardedAd(adUnitIdReward);
}

bool AdsManager::isAvailableVideo() const {
    return sdkStarted && engine::AdvertisingSdk::Current().IsRewardedAdReady(adUnitIdReward);
}

bool AdsManager::ShowReward(Action onCompleted, Action onFailed) {
    // A refused request leaves the advert on screen, if any, with its own actions and flags.
    if (!isAvailableVideo()) {
        engine::Log::Info("Ad not ready");
        return false;
    }
    // Flags and actions are set up before the show call, so a reward left from an earlier advert
    // cannot count for this one and a notification finds the new actions.
    rewardCompletedFlag = false;
    rewardClosedFlag = false;
    rvCompletetd = std::move(onCompleted);
    rvFailed = std::move(onFailed);
    engine::Log::Info("Showing");
    engine::AdvertisingSdk::Current().ShowRewardedAd(adUnitIdReward);
    return true;
}

void AdsManager::OnRewardedAdLoaded() {
    retryAttemptReward = 0;
}

void AdsManager::OnRewardedAdLoadFailed(const std::string& error) {
    // Counted before the delay is worked out, so the first failure waits 2 s and not 1 s. A
    // successful load sets the count back to 0.
    ++retryAttemptReward;
    const float delay = RetryDelay(retryAttemptReward);
    engine::Log::Info("Ads: rewarded advert failed to load (" + error + "); trying again in " +
                      std::to_string(static_cast<int>(delay)) + " s");
    StartRoutine(LoadAfter(engine::Ref<AdsManager>(this), delay));
}

void AdsManager::OnRewardedAdDisplayFailed(const std::string& error) {
    engine::Log::Warning("Ads: rewarded advert failed to show (" + error + ")");
    LoadRewardedAd();
}

void AdsManager::OnRewardedAdReceivedReward() {
    rewardCompletedFlag = true;
}

void AdsManager::OnRewardedAdClosed() {
    rewardClosedFlag = true;
    CloseCheck();
}

// Runs from the closed notification and from every Update. Clearing the closed flag first makes
// the delivery happen once per close, whichever caller comes first.
void AdsManager::CloseCheck() {
    if (!rewardClosedFlag) return;
    rewardClosedFlag = false;
    // Taken out before it runs: an action may ask for the next advert, which stores new ones.
    Action outcome = rewardCompletedFlag ? std::move(rvCompletetd) : std::move(rvFailed);
    // Both are emptied: a moved-from std::function has an unspecified state, and the action that
    // was not chosen must not linger.
    rvCompletetd = nullptr;
    rvFailed = nullptr;
    rewardCompletedFlag = false;
    if (outcome) outcome();
    LoadRewardedAd();
}

void AdsManager::OnAdRevenuePaid(const engine::AdInfo& info) {
    const std::array<engine::AnalyticsParameter, 6> parameters{{
        {"ad_platform", std::string(kPlatformName)},
        {"ad_source", info.networkName},
        {"ad_unit_name", info.adUnitId},
        {"ad_format", info.format},
        {"value", info.revenue},
        {"currency", std::string("USD")},
    }};
    engine::AnalyticsService::Current().LogEvent("ad_impression", parameters);
}

}  // namespace ZorvatGameplay
