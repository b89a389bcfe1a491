/*
 * Sets up the process-wide bridges and sends the statistics events on. CreateBridges builds
 * whichever bridge is missing; once the bridge starts, it sets the frame rate and runs the consent
 * step, which leads on to the adverts.
 */
#include "game/ads/corvane_bridge.h"

#include "engine/core/game_object.h"
#include "engine/services/analytics.h"
#include "engine/services/device.h"
#include "game/ads/ads_bridge.h"
#include "game/ads/process_role.h"

namespace ZorvatGameplay {

void CorvaneBridge::Awake() {
    TakeProcessRole(this, _instance);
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
    // The two bridges are checked separately, so one that is already there stays and only the
    // other is made.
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
        // Both references must be set before Start runs: with gdpr empty, Start skips the consent
        // step and so does not start the adverts.
        bridge->analytics = analytics;
        bridge->gdpr = gdpr;
    }
}

}  // namespace ZorvatGameplay
