#include "engine/services/advertising.h"

#include "engine/services/advertising_local.h"

namespace engine {
namespace {

std::unique_ptr<AdvertisingSdk>& Installed() {
    static std::unique_ptr<AdvertisingSdk> sdk;
    return sdk;
}

}  // namespace

AdvertisingSdk& AdvertisingSdk::Current() {
    if (!Installed()) Installed() = std::make_unique<LocalAdvertising>();
    return *Installed();
}

void AdvertisingSdk::Install(std::unique_ptr<AdvertisingSdk> sdk) {
    Installed() = std::move(sdk);
}

}  // namespace engine
