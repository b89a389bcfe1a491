#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/ads/ads_manager.h"

namespace ZorvatGameplay {

/// The one process-wide door through which the screens ask for rewarded adverts. The first
/// bridge keeps the role and survives scene changes; a later one destroys its object.
class AdsBridge : public engine::Behaviour {
public:
    /// The bridge in office, or nullptr.
    static AdsBridge* Instance() { return _instance.Get(); }

    /// The AdsManager this bridge owns (set in the scene).
    engine::Ref<AdsManager> adsManager;

    /// Starts the advertising SDK.
    static void InitAds();
    /// Shows a rewarded advert: true when one is being shown. `onCompleted` runs once it closes
    /// after granting its reward; `onFailed` (the game passes none) when it closes without.
    /// Without a bridge or before the SDK has started, logs "Ad not ready" and answers false.
    static bool ShowRewardAds(AdsManager::Action onCompleted, AdsManager::Action onFailed = nullptr);

    void Awake() override;

private:
    static inline engine::Ref<AdsBridge> _instance;
};

}  // namespace ZorvatGameplay
