/*
 * Holds a number in a range and keeps the fill and handle anchors in step with it. Pointer and
 * navigation input are turned into a value and go through Set, the one place that clamps, rounds,
 * redraws and notifies. Direction affects only the mapping between screen and value; the stored
 * value does not depend on it.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"

namespace engine {

Slider::Slider(const Slider& other)
    : Selectable(other),
      min_(other.min_),
      max_(other.max_),
      value_(other.value_),
      wholeNumbers_(other.wholeNumbers_),
      direction_(other.direction_),
      fill_(other.fill_),
      handle_(other.handle_) {}

void Slider::SetRange(float min, float max) {
    min_ = min;
    // Keeps the bounds ordered for the clamp in Set: a range of 5 to 2 becomes 5 to 5.
    max_ = std::max(min, max);
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    Set(value_, true);
}

void Slider::SetDirection(Direction direction) {
    direction_ = direction;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* fill) {
    fill_ = fill;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* handle) {
    handle_ = handle;
    UpdateVisuals();
}

float Slider::NormalizedValue() const {
    // An empty range counts as 0 instead of dividing by zero.
    return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0;
}

void Slider::Set(float value, bool notify) {
    value = math::Clamp(value, min_, max_);
    if (wholeNumbers_) value = std::round(value);
    // Compared after clamping and rounding, so pushing against an end reports nothing. The visuals
    // are updated regardless, since a new range moves the handle even when the value stays.
    const bool changed = value != value_;
    value_ = value;
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::UpdateVisuals() {
    const float t = NormalizedValue();
    const int axis = AxisIndex();
    auto set = [&](Vector2& v, float f) { (axis == 0 ? v.x : v.y) = f; };
    if (RectTransform* fill = fill_.Get()) {
        Vector2 min{0, 0}, max{1, 1};
        // At a fraction of 0.25 the fill spans 0 to 0.25, or 0.75 to 1 when reversed. The other
        // axis stays stretched over the whole parent.
        if (Reversed())
            set(min, 1 - t);
        else
            set(max, t);
        fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = handle_.Get()) {
        Vector2 min{0, 0}, max{1, 1};
        set(min, Reversed() ? 1 - t : t);
        set(max, Reversed() ? 1 - t : t);
        handle->SetAnchors(min, max);
    }
}

void Slider::SetFromPointer(Vector2 screenPosition) {
    // The track is the rectangle the handle (or else the fill) moves in.
    RectTransform* moving = handle_.Get() ? handle_.Get() : fill_.Get();
    // Without a moving part, or a parent for it, the slider's own rectangle serves as the track.
    const GameObject* parent = moving ? moving->GetGameObject()->Parent() : nullptr;
    auto* track = parent ? dynamic_cast<RectTransform*>(parent->GetTransform()) : GetRectTransform();
    if (!track) return;
    const Rect r = track->GetRect();
    const Vector2 p = track->ScreenToLocal(screenPosition);
    const int axis = AxisIndex();
    const float length = axis == 0 ? r.Size().x : r.Size().y;
    if (length <= 0) return;
    // On a track from -100 to 100, a press at -50 gives 0.25, or 0.75 reversed; over a range of 0
    // to 10 that is 2.5 or 7.5. Presses beyond the ends give the end values.
    float t = math::Clamp01(((axis == 0 ? p.x - r.min.x : p.y - r.min.y)) / length);
    if (Reversed()) t = 1 - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(const PointerEvent& event) {
    // The base class counts the press and tints the control.
    Selectable::OnPointerDown(event);
    if (IsInteractable()) SetFromPointer(event.position);
}

void Slider::OnDrag(const PointerEvent& event) {
    if (IsInteractable()) SetFromPointer(event.position);
}

bool Slider::OnMove(MoveDirection direction) {
    const bool horizontal = AxisIndex() == 0;
    const bool along = horizontal ? direction == MoveDirection::Left || direction == MoveDirection::Right
                                  : direction == MoveDirection::Up || direction == MoveDirection::Down;
    if (!along) return false;
    float sign = direction == MoveDirection::Right || direction == MoveDirection::Up ? 1.0f : -1.0f;
    // On a right-to-left slider the right key lowers the value, so the handle still moves the way
    // of the key.
    if (Reversed()) sign = -sign;
    const float step = wholeNumbers_ ? 1 : (max_ - min_) * 0.1f;
    SetValue(value_ + sign * step);
    // Consumed even at the end of the range, so the focus does not jump away there. Moves across
    // the track return false above and pass the focus on.
    return true;
}

}  // namespace engine
