/*
 * Keeps the advertising SDK in one replaceable slot, filled with a LocalAdvertising on first use;
 * Install destroys the previous service, ending references taken from Current.
 */
#include "engine/services/advertising.h"

#include "engine/services/advertising_local.h"
#include "engine/services/installed_service.h"

namespace engine {

AdvertisingSdk& AdvertisingSdk::Current() {
    auto& service = InstalledService<AdvertisingSdk>();
    if (!service) service = std::make_unique<LocalAdvertising>();
    return *service;
}

void AdvertisingSdk::Install(std::unique_ptr<AdvertisingSdk> service) {
    InstalledService<AdvertisingSdk>() = std::move(service);
}

}  // namespace engine
