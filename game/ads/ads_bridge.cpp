#include "game/ads/ads_bridge.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace ZorvatGameplay {

void AdsBridge::Awake() {
    if (AdsBridge* live = _instance.Get(); live && live != this) {
        SetEnabled(false);
        engine::Destroy(GetGameObject());
        return;
    }
    _instance = this;
    engine::SceneManager::DontDestroyOnLoad(GetGameObject());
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
    if (AdsManager* manager = bridge ? bridge->adsManager.Get() : nullptr)
        return manager->ShowReward(std::move(onCompleted), std::move(onFailed));
    engine::Log::Info("Ad not ready");
    return false;
}

}  // namespace ZorvatGameplay
