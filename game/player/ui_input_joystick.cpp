/*
 * Turns one finger's movement into a direction vector and sends it to the subscribers of
 * MovementAction. A landing finger takes ownership and sets the base, its moves are measured from
 * that base, and its lift reports zero. Calculations stay in screen pixels; values become canvas
 * units only when a rect is placed. Touches count only while enableTouch is set, which OnEnable,
 * OnDisable and the canvas control.
 */
#include "game/player/ui_input_joystick.h"

#include "engine/core/game_object.h"
#include "engine/input/input_system.h"
#include "engine/render/screen.h"
#include "engine/ui/image.h"
#include "game/player/canvas_scale.h"

namespace ZorvatGameplay {

using engine::Vector2;

// Only settings and references are copied. The owning finger, the touch flag and the callback
// handles keep their defaults, so a copy registers its own callbacks in OnEnable.
UIInputJoystick::UIInputJoystick(const UIInputJoystick& other)
    : Behaviour(other),
      JoystickSize(other.JoystickSize),
      JoystickRect(other.JoystickRect),
      JoystickImage(other.JoystickImage),
      KnobRect(other.KnobRect),
      KnobImage(other.KnobImage),
      side(other.side),
      imageColor(other.imageColor) {}

void UIInputJoystick::SetSide(SideInput value) {
    side = value;
    // The touch zone is the whole canvas; the side only filters where a finger may land.
    if (auto* rect = dynamic_cast<engine::RectTransform*>(GetTransform())) {
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({1, 1});
        rect->SetAnchoredPosition({0, 0});
        rect->SetSizeDelta({0, 0});
        rect->SetLocalScale({1, 1, 1});
    }
}

void UIInputJoystick::ShowJoystick(bool show) {
    // Only the colours change; the objects stay active and touches are still handled.
    imageColor = show ? engine::Color{0, 1, 1, 1} : engine::Color{0, 0, 0, 0};
    if (engine::Image* base = JoystickImage.Get()) base->SetColor(imageColor);
    if (engine::Image* knob = KnobImage.Get()) knob->SetColor(imageColor);
}

float UIInputJoystick::UnitsPerPixel() const {
    return CanvasUnitsPerPixel(GetGameObject());
}

bool UIInputJoystick::AcceptsX(float x) const {
    const float half = static_cast<float>(engine::Screen::Width() / 2);
    switch (side) {
        case SideInput::Right:
            // The middle line belongs to both halves: at a width of 1080, x = 540 is accepted by
            // Left and by Right.
            return x >= half;
        case SideInput::Left:
            return x <= half;
        case SideInput::None:
            return x <= static_cast<float>(engine::Screen::Width());
    }
    return true;
}

Vector2 UIInputJoystick::ClampedStart(Vector2 point) const {
    // Keeps the base inside the left, bottom and top edges. With a size of 300 and a height of
    // 1080, a touch at (40, 1000) puts the base at (150, 930).
    const Vector2 half = JoystickSize / 2;
    const float height = static_cast<float>(engine::Screen::Height());
    // No clamp at the right edge.
    const float x = point.x < half.x ? half.x : point.x;
    const float y = point.y < half.y ? half.y : point.y > height - half.y ? height - half.y : point.y;
    return {x, y};
}

void UIInputJoystick::OnFingerDown(const engine::Finger& finger) {
    // Later fingers are ignored while one owns the joystick, which leaves them free for the dash
    // button.
    if (!enableTouch || movementFinger >= 0 || !AcceptsX(finger.screenPosition.x)) return;
    movementFinger = finger.index;
    movementAmount = {};
    ShowBase(true);
    basePosition = ClampedStart(finger.screenPosition);
    if (engine::RectTransform* base = JoystickRect.Get()) {
        const float units = UnitsPerPixel();
        base->SetSizeDelta(JoystickSize * units);
        base->SetAnchoredPosition(basePosition * units);
    }
    // The report starts at zero even when the clamp moved the base away from the finger; the
    // offset counts from the first move.
    Report({});
}

void UIInputJoystick::OnFingerMove(const engine::Finger& finger) {
    if (!enableTouch || finger.index != movementFinger) return;
    const float reach = JoystickSize.x / 2;
    const Vector2 d = finger.screenPosition - basePosition;
    const float length = d.Length();
    // Limits the offset to the reach but keeps its direction. With a reach of 150, a finger 300
    // pixels to the right gives (150, 0) and reports (1, 0); at 75 pixels it reports (0.5, 0).
    const Vector2 offset = length > reach ? d / length * reach : d;
    PlaceKnob(offset);
    // A joystick of zero size reports no movement instead of dividing by zero.
    movementAmount = reach > 0 ? offset / reach : Vector2{};
    Report(movementAmount);
}

void UIInputJoystick::OnFingerUp(const engine::Finger& finger) {
    if (!enableTouch || finger.index != movementFinger) return;
    movementFinger = -1;
    // Centres the knob for the next touch, as OnFingerDown does not move it.
    PlaceKnob({});
    ShowBase(false);
    movementAmount = {};
    // Subscribers hear from the joystick only through reports, so without this zero they would
    // keep the last direction.
    Report({});
}

void UIInputJoystick::ShowBase(bool show) {
    baseShown = show;
    if (engine::RectTransform* base = JoystickRect.Get()) base->GetGameObject()->SetActive(show);
}

void UIInputJoystick::PlaceKnob(Vector2 offset) {
    // Stored in pixels, also when there is no knob to place.
    knobOffset = offset;
    if (engine::RectTransform* knob = KnobRect.Get()) knob->SetAnchoredPosition(offset * UnitsPerPixel());
}

void UIInputJoystick::OnEnable() {
    ShowBase(false);
    enableTouch = true;
    engine::InputSystem* input = engine::InputSystem::Current();
    if (!input) return;
    input->EnableFingers();
    downHandle = input->fingerDown.Add([this](const engine::Finger& f) { OnFingerDown(f); });
    moveHandle = input->fingerMove.Add([this](const engine::Finger& f) { OnFingerMove(f); });
    upHandle = input->fingerUp.Add([this](const engine::Finger& f) { OnFingerUp(f); });
}

void UIInputJoystick::OnDisable() {
    enableTouch = false;
    engine::InputSystem* input = engine::InputSystem::Current();
    if (!input) return;
    // Each handle goes back to the list that issued it, so no callback to this joystick stays
    // registered.
    input->fingerDown.Remove(downHandle);
    input->fingerMove.Remove(moveHandle);
    input->fingerUp.Remove(upHandle);
    input->DisableFingers();
}

}  // namespace ZorvatGameplay
