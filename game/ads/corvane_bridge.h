#pragma once

#include <string_view>

namespace ZorvatGameplay {

/// The door to the statistics service. Until the adverts and the analytics stand-in exist, an
/// event is appended to the log.
class CorvaneBridge {
public:
    /// Sends one statistics event by name.
    static void LogEvent(std::string_view eventName);
};

}  // namespace ZorvatGameplay
