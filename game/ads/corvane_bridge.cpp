#include "game/ads/corvane_bridge.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/services/analytics.h"
#include "engine/services/device.h"
#include "game/ads/ads_bridge.h"

namespace ZorvatGameplay {

void CorvaneBridge::Awake() {
    if (CorvaneBridge* live = _instance.Get(); live && live != this) {
        SetEnabled(false);
        engine::Destroy(GetGameObject());
        return;
    }
    _instance = this;
    engine::SceneManager::DontDestroyOnLoad(GetGameObject());
}

void CorvaneBridge::Start() {
    engine::Device::SetTargetFrameRate(kTargetFrameRate);
    if (GDPRScript* step = gdpr.Get()) step->CallGDPR();
}

void CorvaneBridge::LogEvent(std::string_view name) {
    CorvaneBridge* bridge = Instance();
    if (AnalyticsManager* manager = bridge ? bridge->analytics.Get() : nullptr) {
        manager->LogGameEvent(name);
    } else {
        engine::AnalyticsService::Current().LogEvent(name);
    }
}

void CorvaneBridge::CreateBridges() {
    if (!AdsBridge::Instance()) {
        engine::GameObject* ads = engine::GameObject::Create("[Ads Bridge]");
        auto* manager = ads->AddComponent<AdsManager>();
        ads->AddComponent<AdsBridge>()->adsManager = manager;
    }
    if (!Instance()) {
        engine::GameObject* object = engine::GameObject::Create("[Corvane Bridge]");
        auto* analytics = object->AddComponent<AnalyticsManager>();
        auto* gdpr = object->AddComponent<GDPRScript>();
        auto* bridge = object->AddComponent<CorvaneBridge>();
        bridge->analytics = analytics;
        bridge->gdpr = gdpr;
    }
}

}  // namespace ZorvatGameplay
