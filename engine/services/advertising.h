#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {

/// What the advertising SDK tells about one advert.
struct AdInfo {
    std::string adUnitId;
    std::string format;       // "REWARDED", ...
    std::string networkName;  // the network that served the advert
    double revenue = 0;       // what the impression earned, in US dollars
};

/// The rewarded-advert notifications of the advertising SDK; any may be empty.
struct RewardedAdListener {
    std::function<void(const std::string& adUnitId, const AdInfo&)> loaded;
    std::function<void(const std::string& adUnitId, const std::string& error)> loadFailed;
    std::function<void(const AdInfo&)> displayed;
    std::function<void(const AdInfo&, const std::string& error)> displayFailed;
    std::function<void(const AdInfo&)> clicked;
    std::function<void(const AdInfo&)> closed;
    std::function<void(const AdInfo&)> rewardReceived;
};

/// The advertising SDK: rewarded adverts by unit id, revenue notifications and the consent flow
/// for an existing user. Notifications arrive on the frame loop's thread.
class AdvertisingSdk {
public:
    virtual ~AdvertisingSdk() = default;

    /// The installed SDK; a LocalAdvertising with its defaults until one is installed.
    static AdvertisingSdk& Current();
    /// Replaces the SDK in use.
    static void Install(std::unique_ptr<AdvertisingSdk> sdk);

    virtual void SetSdkKey(const std::string& key) = 0;
    /// Starts the SDK; `onInitialized` runs once it is ready.
    virtual void Initialize(std::function<void()> onInitialized) = 0;
    virtual bool IsInitialized() const = 0;

    /// Replaces the receiver of the rewarded notifications.
    virtual void SetRewardedListener(RewardedAdListener listener) = 0;
    /// Replaces the receiver of the revenue-paid notification of every advert format.
    virtual void SetRevenuePaidHandler(std::function<void(const AdInfo&)> handler) = 0;

    virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;
    virtual void ShowRewardedAd(const std::string& adUnitId) = 0;

    /// Shows the consent choices again to a player who has answered them; `onDone` runs after.
    virtual void ShowConsentFlowForExistingUser(std::function<void()> onDone) = 0;
};

}  // namespace engine
