/*
 * Keeps the analytics service in one replaceable slot; when Current finds it empty, it makes a
 * LocalAnalytics on the key-value store's shared folder, opening the events file then.
 */
#include "engine/services/analytics.h"

#include "engine/services/analytics_local.h"
#include "engine/services/installed_service.h"
#include "engine/store/key_value_store.h"

namespace engine {

AnalyticsService& AnalyticsService::Current() {
    auto& service = InstalledService<AnalyticsService>();
    if (!service) service = std::make_unique<LocalAnalytics>(KeyValueStore::SharedFolder());
    return *service;
}

void AnalyticsService::Install(std::unique_ptr<AnalyticsService> service) {
    InstalledService<AnalyticsService>() = std::move(service);
}

}  // namespace engine
