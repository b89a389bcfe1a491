/*
 * Keeps the latest stick and dash values for the states to copy. The action map and the touch
 * joystick both write through SetMovement, so the last one to report wins. The dash adds a
 * handshake: InputSeen, called after each copy, tells whether a press has been read and may be
 * released.
 */
#include "game/player/player_input_handler.h"

#include "engine/input/input_system.h"
#include "game/player/ui_input_joystick.h"

namespace ZorvatGameplay {
namespace {

int Sign(float v) {
    // A tiny dead zone hides float noise: 0.3 gives 1, −0.000001 gives 0.
    return v > 0.00001f ? 1 : v < -0.00001f ? -1 : 0;
}

}  // namespace

void PlayerInputHandler::SetMovement(engine::Vector2 value) {
    MovementInput = value;
    MovementInputX = Sign(value.x);
    MovementInputY = Sign(value.y);
}

void PlayerInputHandler::OnMoveInput(const engine::InputContext& context) {
    SetMovement(context.ReadVector2());
}

void PlayerInputHandler::OnDashInput(const engine::InputContext& context) {
    if (context.Started()) {
        DashInput = true;
        pressUnseen = true;
        // A new press overrides the waiting release of an earlier tap, which would otherwise cut
        // it off.
        releaseWaits = false;
    }
    if (context.Canceled()) {
        // A tap shorter than a frame still dashes.
        if (pressUnseen)
            releaseWaits = true;
        else
            DashInput = false;
    }
}

void PlayerInputHandler::InputSeen() {
    pressUnseen = false;
    // For a tap within one frame the first copy reads true, this clears it, and the next copy
    // reads false.
    if (releaseWaits) DashInput = false;
    releaseWaits = false;
}

void PlayerInputHandler::OnEnable() {
    // Subscribed before the input system is checked, so the joystick works without one.
    joystick = UIInputJoystick::MovementAction.Add([this](engine::Vector2 v) { SetMovement(v); });
    engine::InputSystem* input = engine::InputSystem::Current();
    if (!input) return;
    auto move = [this](const engine::InputContext& c) { OnMoveInput(c); };
    auto dash = [this](const engine::InputContext& c) { OnDashInput(c); };
    moveStarted = input->Move().started.Add(move);
    movePerformed = input->Move().performed.Add(move);
    moveCanceled = input->Move().canceled.Add(move);
    // OnDashInput acts only on start and cancel, so performed is not subscribed.
    dashStarted = input->Dash().started.Add(dash);
    dashCanceled = input->Dash().canceled.Add(dash);
}

void PlayerInputHandler::OnDisable() {
    UIInputJoystick::MovementAction.Remove(joystick);
    engine::InputSystem* input = engine::InputSystem::Current();
    if (!input) return;
    input->Move().started.Remove(moveStarted);
    input->Move().performed.Remove(movePerformed);
    input->Move().canceled.Remove(moveCanceled);
    input->Dash().started.Remove(dashStarted);
    input->Dash().canceled.Remove(dashCanceled);
}

}  // namespace ZorvatGameplay
