/*
 * Keeps the consent service in one replaceable slot; the default made by Current uses region Other
 * and no folder, so its answers last only in memory.
 */
#include "engine/services/consent.h"

#include "engine/services/consent_local.h"
#include "engine/services/installed_service.h"

namespace engine {

ConsentService& ConsentService::Current() {
    auto& service = InstalledService<ConsentService>();
    if (!service) service = std::make_unique<LocalConsent>(ConsentRegion::Other, std::string());
    return *service;
}

void ConsentService::Install(std::unique_ptr<ConsentService> service) {
    InstalledService<ConsentService>() = std::move(service);
}

}  // namespace engine
