/*
 * Applies the control preferences to the joystick and the button and switches run input as a
 * whole. While enabled it listens for preference changes and re-reads the stored values on each
 * event. CanInput switches both controls and the action map together; SetRunInput reaches it from
 * code that holds no canvas.
 */
#include "game/player/ui_input_canvas.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/input/input_system.h"
#include "game/core/event_system_helper.h"
#include "game/prefs/pref_controller.h"

namespace ZorvatGameplay {

using Bus = EventSystemHelper;

void UIInputCanvas::OnEnable() {
    Bus::StartListening(Bus::LeftControlChange, this, &UIInputCanvas::ReverseInputSetting);
    Bus::StartListening(Bus::JoystickControlChange, this, &UIInputCanvas::ActiveJoystickSetting);
    // The events only tell of later changes, so the current preferences are applied once here.
    ReverseInputSetting({});
    ActiveJoystickSetting();
    // A run's controls start on, also after a run that ended with them off (a declined revive).
    CanInput(true);
}

void UIInputCanvas::OnDisable() {
    Bus::StopListening(Bus::LeftControlChange, this, &UIInputCanvas::ReverseInputSetting);
    Bus::StopListening(Bus::JoystickControlChange, this, &UIInputCanvas::ActiveJoystickSetting);
}

void UIInputCanvas::ActiveJoystickSetting() {
    if (UIInputJoystick* joystick = InputJoystick.Get())
        joystick->ShowJoystick(PrefController::JoystickControl());
}

void UIInputCanvas::ReverseInputSetting(const EventPayload&) {
    const bool left = PrefController::LeftControl();
    if (UIInputJoystick* joystick = InputJoystick.Get())
        joystick->SetSide(left ? SideInput::Left : SideInput::Right);
    // The button takes the half opposite the joystick: with LeftControl on, the joystick goes left
    // and the button right.
    if (UIInputButton* button = InputButton.Get()) button->SetSide(left ? SideInput::Right : SideInput::Left);
}

void UIInputCanvas::CanInput(bool value) {
    if (UIInputJoystick* joystick = InputJoystick.Get()) joystick->SetEnableTouch(value);
    // The whole object is deactivated, whereas the joystick only stops reacting to touches.
    if (UIInputButton* button = InputButton.Get()) button->GetGameObject()->SetActive(value);
    SetActions(value);
}

void UIInputCanvas::SetRunInput(bool value) {
    if (auto* canvas = engine::SceneManager::FindObjectOfType<UIInputCanvas>())
        return canvas->CanInput(value);
    // Without a canvas there are no controls to switch, but the action map must still follow.
    SetActions(value);
}

void UIInputCanvas::SetActions(bool value) {
    if (engine::InputSystem* input = engine::InputSystem::Current()) {
        if (value)
            input->EnableActions();
        else
            input->DisableActions();
    }
}

}  // namespace ZorvatGameplay
