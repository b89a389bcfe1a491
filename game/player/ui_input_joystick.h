#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/input/callback_list.h"
#include "engine/ui/rect_transform.h"
#include "game/player/side_input.h"

namespace engine {
struct Finger;
class Image;
}  // namespace engine

namespace ZorvatGameplay {

/// The floating touch joystick: it shows up where a finger lands on its half of the screen,
/// follows that finger until it lifts and reports a vector inside the unit circle. Positions are
/// screen pixels from the bottom-left corner.
class UIInputJoystick : public engine::Behaviour {
public:
    UIInputJoystick() = default;
    UIInputJoystick(const UIInputJoystick& other);

    /// Size of the base in pixels; half its width is the knob's reach.
    engine::Vector2 JoystickSize{300, 300};
    /// The base; its position is the base's centre.
    engine::Ref<engine::RectTransform> JoystickRect;
    engine::Ref<engine::Image> JoystickImage;
    /// The knob, placed relative to the base's centre.
    engine::Ref<engine::RectTransform> KnobRect;
    engine::Ref<engine::Image> KnobImage;

    /// Every reported value goes to all subscribers.
    static inline engine::CallbackList<engine::Vector2> MovementAction;

    SideInput Side() const { return side; }
    /// Stores the side and stretches the joystick's own rect over its parent.
    void SetSide(SideInput value);
    /// Opaque cyan when shown, fully transparent when hidden; a hidden joystick still works.
    void ShowJoystick(bool show);
    /// The colour ShowJoystick gave the base and the knob.
    engine::Color ImageColor() const { return imageColor; }
    bool EnableTouch() const { return enableTouch; }
    void SetEnableTouch(bool value) { enableTouch = value; }

    /// Whether a finger landing at screen x may take the joystick.
    bool AcceptsX(float x) const;
    /// Where the base goes for a touch at `point`.
    engine::Vector2 ClampedStart(engine::Vector2 point) const;
    /// The finger that owns the joystick (−1: none) and the last reported value.
    int OwnedFinger() const { return movementFinger; }
    engine::Vector2 MovementAmount() const { return movementAmount; }
    /// The base's centre while a finger owns it.
    engine::Vector2 BasePosition() const { return basePosition; }
    engine::Vector2 KnobOffset() const { return knobOffset; }
    bool BaseShown() const { return baseShown; }

    void OnFingerDown(const engine::Finger& finger);
    void OnFingerMove(const engine::Finger& finger);
    void OnFingerUp(const engine::Finger& finger);

    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowBase(bool show);
    void PlaceKnob(engine::Vector2 offset);
    /// Canvas units per screen pixel of the canvas the joystick is on (1 without one).
    float UnitsPerPixel() const;
    static void Report(engine::Vector2 value) { MovementAction.Invoke(value); }

    SideInput side = SideInput::Right;
    engine::Color imageColor{0, 1, 1, 1};
    bool enableTouch = false;
    int movementFinger = -1;
    engine::Vector2 movementAmount;
    engine::Vector2 basePosition;
    engine::Vector2 knobOffset;
    bool baseShown = false;
    int downHandle = 0, moveHandle = 0, upHandle = 0;
};

}  // namespace ZorvatGameplay
