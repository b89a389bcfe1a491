#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/input/input_action.h"

namespace ZorvatGameplay {

/// The avatar's latest stick and dash values, from the action map and the touch joystick; the
/// states copy them once per frame.
class PlayerInputHandler : public engine::Behaviour {
public:
    PlayerInputHandler() = default;
    PlayerInputHandler(const PlayerInputHandler& other) : Behaviour(other) {}

    /// The last stick vector received, from either source.
    engine::Vector2 MovementInput;
    /// Sign of each axis: −1, 0 or 1; 0 when the axis is 0.00001 or less away from 0.
    int MovementInputX = 0;
    int MovementInputY = 0;
    /// Dash held; the dash state clears it when it uses the press.
    bool DashInput = false;

    /// The move action's value.
    void OnMoveInput(const engine::InputContext& context);
    /// Press sets the dash, release clears it; a release that comes before any frame step has
    /// seen the press (both in one frame's events) clears it once a step has.
    void OnDashInput(const engine::InputContext& context);
    void UseDashInput() { DashInput = false; }
    /// A frame step has copied the values.
    void InputSeen();
    /// A stick vector from any source.
    void SetMovement(engine::Vector2 value);

    void OnEnable() override;
    void OnDisable() override;

private:
    int moveStarted = 0, movePerformed = 0, moveCanceled = 0;
    int dashStarted = 0, dashCanceled = 0;
    int joystick = 0;
    bool pressUnseen = false, releaseWaits = false;
};

}  // namespace ZorvatGameplay
