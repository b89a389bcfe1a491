/*
 * Fetches the analytics service at start and hands it event names unchanged and without
 * parameters.
 */
#include "game/ads/analytics_manager.h"

#include "engine/services/analytics.h"

namespace ZorvatGameplay {

void AnalyticsManager::Start() {
    engine::AnalyticsService::Current();
}

void AnalyticsManager::LogGameEvent(std::string_view name) {
    engine::AnalyticsService::Current().LogEvent(name);
}

}  // namespace ZorvatGameplay
