#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/input/callback_list.h"

namespace engine {

class InputAction;

/// Where an action stands: at rest, just started, changed, or just ended.
enum class InputPhase { Waiting, Started, Performed, Canceled };

/// What a callback learns about an action.
struct InputContext {
    const InputAction* action;
    InputPhase phase;
    Vector2 value;  // the two-axis value; (1, 0) for a pressed button, (0, 0) when cancelled

    Vector2 ReadVector2() const { return value; }
    bool IsPressed() const { return value.x != 0 || value.y != 0; }
    bool Started() const { return phase == InputPhase::Started; }
    bool Performed() const { return phase == InputPhase::Performed; }
    bool Canceled() const { return phase == InputPhase::Canceled; }
};

/// An action of the action map: a two-axis value or a button, with started, performed and
/// cancelled callbacks. A value action starts when it leaves (0, 0), performs on every change
/// and is cancelled when it returns to (0, 0); a button starts and performs on the press and is
/// cancelled on the release. Disabling an action in progress cancels it.
class InputAction {
public:
    enum class Type { Vector2, Button };
    InputAction(std::string name, Type type) : name_(std::move(name)), type_(type) {}

    const std::string& Name() const { return name_; }
    Type GetType() const { return type_; }
    bool Enabled() const { return enabled_; }
    InputPhase Phase() const { return phase_; }
    Vector2 ReadVector2() const { return value_; }
    bool IsPressed() const { return value_.x != 0 || value_.y != 0; }

    CallbackList<const InputContext&> started;
    CallbackList<const InputContext&> performed;
    CallbackList<const InputContext&> canceled;

private:
    friend class InputSystem;
    /// Feeds the bound controls' combined value; calls the callbacks the change implies.
    void Drive(Vector2 value);
    void SetEnabled(bool enabled, Vector2 current);
    void Notify(InputPhase phase);

    std::string name_;
    Type type_;
    bool enabled_ = true;
    InputPhase phase_ = InputPhase::Waiting;
    Vector2 value_;
    bool waitRelease_ = false;  // a button held while enabled counts only after a release
};

}  // namespace engine
