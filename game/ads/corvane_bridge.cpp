#include "game/ads/corvane_bridge.h"

#include <string>

#include "engine/core/log.h"

namespace ZorvatGameplay {

void CorvaneBridge::LogEvent(std::string_view eventName) {
    engine::Log::Info("Statistics event: " + std::string(eventName));
}

}  // namespace ZorvatGameplay
