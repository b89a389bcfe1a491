#include "engine/services/consent.h"

#include "engine/services/consent_local.h"

namespace engine {
namespace {

std::unique_ptr<ConsentService>& Installed() {
    static std::unique_ptr<ConsentService> service;
    return service;
}

}  // namespace

ConsentService& ConsentService::Current() {
    if (!Installed()) Installed() = std::make_unique<LocalConsent>(ConsentRegion::Other, std::string());
    return *Installed();
}

void ConsentService::Install(std::unique_ptr<ConsentService> service) {
    Installed() = std::move(service);
}

}  // namespace engine
