#include "game/core/startup_helper.h"

#include <clocale>
#include <locale>

#include "engine/anim/tween_engine.h"
#include "engine/anim/tweens.h"
#include "engine/services/device.h"
#include "game/charts/song_description.h"
#include "game/prefs/pref_controller.h"
#include "game/screens/shop_data.h"

namespace ZorvatGameplay {

void StartupHelper::FrameRateInit() {
    engine::Device::SetTargetFrameRate(kTargetFrameRate);
    engine::Device::SetKeepScreenOn(true);
}

void StartupHelper::TextReaderInit() {
    // The global locale is what every new stream and every thread's C conversions start from.
    std::locale::global(std::locale::classic());
    std::setlocale(LC_ALL, "C");
}

void StartupHelper::OtherInit() {
    engine::TweenEngine::Require()->SetCapacity(kTweenCapacity, kSequenceCapacity);
    engine::Tweens::SetCapacity(kTweenCapacity, kSequenceCapacity);
    // Vibration goes through the input system's rumble, which needs no start-up of its own.
    if (SongDescription* catalogue = SongDescription::Instance()) catalogue->Initialize();
    PrefController::InitPref();
    if (ShopData* shop = ShopData::Instance()) shop->Initialize();
}

void StartupHelper::Initialize() {
    FrameRateInit();
    TextReaderInit();
    OtherInit();
}

void StartupHelper::InitializeBeforeSplash() {
    FrameRateInit();
    TextReaderInit();
    PrefController::InitPref();
    if (ShopData* shop = ShopData::Instance()) shop->Initialize();
}

}  // namespace ZorvatGameplay
