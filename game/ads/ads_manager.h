#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"

namespace engine {
struct AdInfo;
}

namespace ZorvatGameplay {

/// Wraps the advertising SDK: its start-up, the rewarded advert kept loaded (retrying after
/// 2, 4, 8 ... 64 seconds while loads fail), the delivery of each shown advert's outcome, and
/// the revenue event "ad_impression".
class AdsManager : public engine::Behaviour {
public:
    using Action = std::function<void()>;

    /// Registers for the SDK's notifications, sets the key and starts the SDK.
    void InitSdk();
    /// Shows the rewarded advert and true, or logs "Ad not ready" and false when none is
    /// ready; `onCompleted` runs once the advert closes after granting its reward, `onFailed`
    /// (either may be empty) when it closes without it.
    bool ShowReward(Action onCompleted, Action onFailed);
    /// Requests the next rewarded advert.
    void LoadRewardedAd();
    /// A rewarded advert is ready to show.
    bool isAvailableVideo() const;

    /// The close check also runs every frame, so an outcome is delivered even if the closed
    /// notification did not get to it.
    void Update() override { CloseCheck(); }

    int RetryAttemptReward() const { return retryAttemptReward; }
    /// Seconds of game time before a new load after `failures` failed loads in a row.
    static float RetryDelay(int failures);

    /// The advertising network's name sent as "ad_platform".
    static const char* const kPlatformName;

private:
    void OnSdkInitialized();
    void OnRewardedAdLoaded();
    void OnRewardedAdLoadFailed(const std::string& error);
    void OnRewardedAdDisplayFailed(const std::string& error);
    void OnRewardedAdClosed();
    void OnRewardedAdReceivedReward();
    static void OnAdRevenuePaid(const engine::AdInfo& info);
    void CloseCheck();

    std::string sdkKey;
    std::string adUnitIdReward;
    int retryAttemptReward = 0;
    bool rewardCompletedFlag = false;
    bool rewardClosedFlag = false;
    bool sdkStarted = false;
    Action rvCompletetd;
    Action rvFailed;
};

}  // namespace ZorvatGameplay
