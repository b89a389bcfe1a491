#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/ads/analytics_manager.h"
#include "game/ads/gdpr_script.h"

namespace ZorvatGameplay {

/// The game's statistics and start-up bridge: runs the consent step when it starts, holds
/// whether privacy options must be offered, and forwards the statistics events. The first
/// bridge keeps the role and survives scene changes; a later one destroys its object.
class CorvaneBridge : public engine::Behaviour {
public:
    /// The bridge in office, or nullptr.
    static CorvaneBridge* Instance() { return _instance.Get(); }

    engine::Ref<AnalyticsManager> analytics;
    engine::Ref<GDPRScript> gdpr;
    /// The consent service reports that privacy options must be offered (the settings screen
    /// shows its consent button).
    bool PORS = false;

    /// Sends the statistics event `name` through the bridge's analytics; without a bridge it
    /// goes straight to the analytics service, so no event is lost.
    static void LogEvent(std::string_view name);

    /// Makes the process-wide "[Corvane Bridge]" (bridge, analytics, consent step) and
    /// "[Ads Bridge]" (bridge, advert manager) unless bridges are already there.
    static void CreateBridges();

    void Awake() override;
    /// 60 frames per second, then the consent step.
    void Start() override;

    static constexpr int kTargetFrameRate = 60;

private:
    static inline engine::Ref<CorvaneBridge> _instance;
};

}  // namespace ZorvatGameplay
