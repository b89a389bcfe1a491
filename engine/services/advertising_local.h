#pragma once

#include <cstdint>
#include <string>

#include "engine/core/object.h"
#include "engine/services/advertising.h"

namespace engine {

class ServiceOverlay;
class ServiceTicker;
class Text;

/// How the local advertising stand-in behaves.
struct LocalAdsOptions {
    double loadDelay = 1.0;     // seconds from a load request to its outcome
    double failRate = 0.0;      // share of loads that fail, 0..1
    double watchSeconds = 5.0;  // length of an advert's count-down
    double revenue = 0.0125;    // US dollars per impression
    std::uint64_t seed = 1;     // seed of the load outcomes
    std::string networkName = "Corvane Local";
};

/// The advertising SDK's stand-in: adverts load after a delay and fail at a rate, and show as a
/// full-screen overlay with a count-down. The player watches it to the end (the reward) or
/// closes it early with its close button; every shown advert pays its revenue. Times are real
/// seconds of the frame loop, so a headless run plays them on its simulated clock.
class LocalAdvertising final : public AdvertisingSdk {
public:
    explicit LocalAdvertising(LocalAdsOptions options = {});
    ~LocalAdvertising() override;

    /// The stand-in serves without a key.
    void SetSdkKey(const std::string&) override {}
    void Initialize(std::function<void()> onInitialized) override;
    bool IsInitialized() const override { return initialized_; }
    void SetRewardedListener(RewardedAdListener listener) override { listener_ = std::move(listener); }
    void SetRevenuePaidHandler(std::function<void(const AdInfo&)> handler) override {
        revenueHandler_ = std::move(handler);
    }
    void LoadRewardedAd(const std::string& adUnitId) override;
    bool IsRewardedAdReady(const std::string& adUnitId) const override;
    void ShowRewardedAd(const std::string& adUnitId) override;
    void ShowConsentFlowForExistingUser(std::function<void()> onDone) override;

    /// The advert on screen, or nullptr.
    ServiceOverlay* Overlay() const;
    /// Index of the overlay's close button.
    static constexpr int kCloseButton = 0;
    /// Loads requested so far.
    int LoadRequests() const { return loadRequests_; }

private:
    enum class Slot { Empty, Loading, Ready, Showing };
    void Tick(double dt);
    void EnsureTicker();
    void OpenOverlay();
    void CloseOverlay();
    void UpdateCountdown();
    bool NextLoadFails();
    AdInfo Info() const;

    LocalAdsOptions options_;
    std::string unitId_;
    bool initialized_ = false;
    std::function<void()> pendingInit_;
    RewardedAdListener listener_;
    std::function<void(const AdInfo&)> revenueHandler_;
    Slot slot_ = Slot::Empty;
    double loadLeft_ = 0;
    double watchLeft_ = 0;
    bool rewarded_ = false;
    int loadRequests_ = 0;
    std::uint64_t random_;
    Ref<ServiceTicker> ticker_;
    Ref<ServiceOverlay> overlay_;
    Ref<Text> countdown_;
};

}  // namespace engine
