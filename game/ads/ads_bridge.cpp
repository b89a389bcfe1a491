/*
 * Forwards the screens' advert requests to the AdsManager of the bridge that holds the process
 * role. The static calls look up the bridge and its manager afresh each time, so both may be
 * missing.
 */
#include "game/ads/ads_bridge.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/ads/process_role.h"

namespace ZorvatGameplay {

void AdsBridge::Awake() {
    TakeProcessRole(this, _instance);
}

void AdsBridge::InitAds() {
    AdsBridge* bridge = Instance();
    if (AdsManager* manager = bridge ? bridge->adsManager.Get() : nullptr) {
        manager->InitSdk();
    } else {
        engine::Log::Warning("Ads: no advert bridge with a manager; adverts stay off");
    }
}

bool AdsBridge::ShowRewardAds(AdsManager::Action onCompleted, AdsManager::Action onFailed) {
    AdsBridge* bridge = Instance();
    // When this lookup fails, neither action is stored or run; the false result is the caller's
    // only answer.
    if (AdsManager* manager = bridge ? bridge->adsManager.Get() : nullptr)
        return manager->ShowReward(std::move(onCompleted), std::move(onFailed));
    engine::Log::Info("Ad not ready");
    return false;
}

}  // namespace ZorvatGameplay
