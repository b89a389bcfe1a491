#pragma once

#include "engine/core/component.h"

namespace ZorvatGameplay {

/// Offers a new calibration when the sound output changes (headphones plugged in, a wireless
/// device connected or gone): at once in the menus, and after the run when it happens in one.
class AudioRouteWatch : public engine::Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    /// Whether an offer waits for the menus.
    bool Pending() const { return pending_; }

private:
    void OnRouteChanged();
    int listener_ = -1;
    bool pending_ = false;
};

}  // namespace ZorvatGameplay
