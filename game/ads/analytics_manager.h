#pragma once

#include <string_view>

#include "engine/core/component.h"

namespace ZorvatGameplay {

/// The analytics component of CorvaneBridge: hands the game's statistics events to the
/// platform's analytics service.
class AnalyticsManager : public engine::Behaviour {
public:
    /// Prepares the analytics service.
    void Start() override;
    /// Sends the event `name`, without parameters.
    void LogGameEvent(std::string_view name);
};

}  // namespace ZorvatGameplay
