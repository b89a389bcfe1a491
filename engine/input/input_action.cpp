/*
 * Turns a stream of control values into started, performed and cancelled callbacks by comparing
 * each new value with the stored one. For a two-axis action, (0, 0) to (1, 0) calls started and
 * performed, a move to (0.5, 0) calls performed, and a return to (0, 0) calls canceled.
 */
#include "engine/input/input_action.h"

namespace engine {

void InputAction::Notify(InputPhase phase) {
    phase_ = phase;
    const InputContext context{this, phase, value_};
    switch (phase) {
        case InputPhase::Started:
            started.Invoke(context);
            break;
        case InputPhase::Performed:
            performed.Invoke(context);
            break;
        case InputPhase::Canceled:
            canceled.Invoke(context);
            break;
        case InputPhase::Waiting:
            break;
    }
}

void InputAction::Drive(Vector2 value) {
    if (!enabled_) return;
    // The release that ends the wait is swallowed too: no callback was made for the press, so none
    // is due for its end.
    if (waitRelease_) {
        if (value.x == 0 && value.y == 0) waitRelease_ = false;
        return;
    }
    const bool wasActive = value_.x != 0 || value_.y != 0;
    const bool active = value.x != 0 || value.y != 0;
    if (value == value_) return;
    // Stored before the callbacks, because Notify builds the context from value_.
    value_ = value;
    if (!active) {
        Notify(InputPhase::Canceled);
        // Canceled lasts only while its subscribers run; afterwards the action reads as at rest.
        phase_ = InputPhase::Waiting;
        return;
    }
    if (!wasActive) Notify(InputPhase::Started);
    // A held button that stays held changes nothing more.
    if (type_ == Type::Vector2 || !wasActive) Notify(InputPhase::Performed);
}

void InputAction::SetEnabled(bool enabled, Vector2 current) {
    if (enabled == enabled_) return;
    if (!enabled) {
        if (value_.x != 0 || value_.y != 0) {
            // Cleared first so that subscribers to canceled receive (0, 0).
            value_ = {};
            Notify(InputPhase::Canceled);
        }
        phase_ = InputPhase::Waiting;
        enabled_ = false;
        return;
    }
    enabled_ = true;
    // A stick held through the switch counts at once; a button needs a fresh press.
    if (type_ == Type::Vector2) {
        Drive(current);
    } else {
        waitRelease_ = current.x != 0 || current.y != 0;
    }
}

}  // namespace engine
