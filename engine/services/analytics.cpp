#include "engine/services/analytics.h"

#include "engine/services/analytics_local.h"
#include "engine/store/key_value_store.h"

namespace engine {
namespace {

std::unique_ptr<AnalyticsService>& Installed() {
    static std::unique_ptr<AnalyticsService> service;
    return service;
}

}  // namespace

AnalyticsService& AnalyticsService::Current() {
    if (!Installed()) Installed() = std::make_unique<LocalAnalytics>(KeyValueStore::SharedFolder());
    return *Installed();
}

void AnalyticsService::Install(std::unique_ptr<AnalyticsService> service) {
    Installed() = std::move(service);
}

}  // namespace engine
