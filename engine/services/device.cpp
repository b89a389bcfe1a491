/*
 * Hands vibration, address, quit and screen requests to the input system, SDL and the engine, and
 * keeps records of them in static lists that ClearRecords empties.
 */
#include "engine/services/device.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input_system.h"

namespace engine {

void Device::Vibrate(std::int64_t milliseconds) {
    // Clamped before the narrowing, so that a huge 64-bit value cannot wrap: -5 gives 0 and 90000
    // gives 60000. The record below keeps the caller's own number.
    const auto ms = static_cast<int>(std::clamp<std::int64_t>(milliseconds, 0, 60000));
    InputSystem* input = InputSystem::Current();
    if (input && input->Rumble(ms)) return;
    vibrations_.push_back(milliseconds);
    // Written into a buffer: hits vibrate while a run plays.
    char message[48];
    std::snprintf(message, sizeof message, "Vibrate %lld ms", static_cast<long long>(milliseconds));
    Log::Info(message);
}

void Device::OpenURL(const std::string& address) {
    urls_.push_back(address);
    Log::Info("Open URL " + address);
    if (headless_) return;
    if (SDL_OpenURL(address.c_str()) != 0)
        Log::Warning(std::string("Cannot open the address: ") + SDL_GetError());
}

void Device::Quit() {
    if (Engine* engine = Engine::Current()) engine->Quit();
}

void Device::SetKeepScreenOn(bool keepOn) {
    keepScreenOn_ = keepOn;
    if (keepOn) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

void Device::ClearRecords() {
    // Clearing a vector keeps its capacity, so the room reserved at start-up serves the next run
    // too.
    vibrations_.clear();
    urls_.clear();
}

}  // namespace engine
