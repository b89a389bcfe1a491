#pragma once

#include "engine/core/object.h"
#include "game/core/event_payload.h"
#include "game/core/singleton_behaviour.h"
#include "game/player/ui_input_button.h"
#include "game/player/ui_input_joystick.h"

namespace ZorvatGameplay {

/// The on-screen controls of a run: places the joystick and the dash button on the sides the
/// player chose, shows or hides the joystick's drawing, and switches all input on and off for
/// the pause, revive and tutorial screens.
class UIInputCanvas : public SingletonBehaviour<UIInputCanvas> {
public:
    UIInputCanvas() = default;
    UIInputCanvas(const UIInputCanvas& other)
        : SingletonBehaviour(other), InputJoystick(other.InputJoystick), InputButton(other.InputButton) {}

    engine::Ref<UIInputJoystick> InputJoystick;
    engine::Ref<UIInputButton> InputButton;

    /// On: the joystick takes touches, the button shows and the action map runs; off: none.
    void CanInput(bool value);
    /// CanInput on the run's canvas when one is loaded; else the action map alone is switched.
    static void SetRunInput(bool value);
    /// Joystick drawn or transparent, as the JoystickControl preference says.
    void ActiveJoystickSetting();
    /// Sides from the LeftControl preference (the payload is not read).
    void ReverseInputSetting(const EventPayload& payload);

    /// No duplicate check and no recorded instance: Instance() finds the canvas in the scenes.
    void Awake() override {}
    void OnEnable() override;
    void OnDisable() override;

private:
    static void SetActions(bool value);
};

}  // namespace ZorvatGameplay
