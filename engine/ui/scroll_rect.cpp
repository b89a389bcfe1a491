/*
 * Moves a content rectangle inside a viewport by finger, by glide and by spring. Drag events place
 * the content straight from the pointer, and Step runs the motion between drags. The two share
 * dragging_ and velocity_: during a drag Step only measures the speed, and afterwards that speed
 * carries the content on. Both ask CalculateOffset how far the content would stand off an edge.
 * Step also compares position and bounds with those it last saw, so moves made outside it are
 * reported there too.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float& Axis(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float Axis(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// A critically damped spring towards `target` (the game-programming classic): `velocity` carries
// over between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // Keeps the division below finite when the elasticity is 0.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // True when the step reached or passed the target from the side it started on; stopping there
    // prevents an oscillation about the edge.
    if ((target - current > 0) == (output > target)) {
        output = target;
        velocity = 0;
    }
    return output;
}

// How far content pulled `overStretch` past an edge moves: less and less the further it goes.
float RubberDelta(float overStretch, float viewSize) {
    if (viewSize <= 0) return 0;
    // k stays below 1, so the content never moves a whole view length past the edge. With a view
    // of 200, a pull of 50 gives k of about 0.12 and a movement of about 24.
    const float k = 1 - 1 / (std::fabs(overStretch) * 0.55f / viewSize + 1);
    return k * viewSize * (overStretch < 0 ? -1.0f : 1.0f);
}

}  // namespace

// Copies the settings only: the copy has no callbacks, is at rest and joins live_ when it is
// enabled.
ScrollRect::ScrollRect(const ScrollRect& other)
    : Component(other),
      content_(other.content_),
      viewport_(other.viewport_),
      horizontal_(other.horizontal_),
      vertical_(other.vertical_),
      movement_(other.movement_),
      elasticity_(other.elasticity_),
      inertia_(other.inertia_),
      deceleration_(other.deceleration_) {}

ScrollRect::~ScrollRect() {
    std::erase(live_, this);
}

RectTransform* ScrollRect::Viewport() const {
    if (RectTransform* v = viewport_.Get()) return v;
    return dynamic_cast<RectTransform*>(GetTransform());
}

Rect ScrollRect::ViewBounds() const {
    const RectTransform* v = Viewport();
    return v ? v->GetRect() : Rect{};
}

// Content edges in the viewport's local space, the same space as ViewBounds, so the two can be
// compared directly.
Rect ScrollRect::ContentBounds() const {
    const RectTransform* c = content_.Get();
    if (!c) return {};
    const Rect view = ViewBounds();
    const RectTransform::Placed placed = c->PlaceIn(view);
    Rect b{placed.rect.min + placed.pivotPosition, placed.rect.max + placed.pivotPosition};
    // Content smaller than the view behaves as if it filled it, about its pivot.
    for (int a = 0; a < 2; ++a) {
        // A view 100 high with content 40 high leaves 60. With the pivot at the top (1) all 60 go
        // below the content, so short content rests against the top edge.
        const float excess = Axis(view.Size(), a) - Axis(b.Size(), a);
        if (excess <= 0) continue;
        const float pivot = Axis(c->Pivot(), a);
        Axis(b.min, a) -= excess * pivot;
        Axis(b.max, a) += excess * (1 - pivot);
    }
    return b;
}

// Returns the correction that closes a gap between content and view edges once the content has
// moved by `delta` from where it is now. A view from 0 to 100 with content from -20 to 280 and a
// delta of 50 puts the left edge at 30, so the offset is -30. ContentBounds makes the content at
// least as large as the view, so a gap opens on one side of an axis at a time.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movement_ == MovementType::Unrestricted) return offset;
    const Rect view = ViewBounds(), content = ContentBounds();
    const Vector2 min = content.min + delta, max = content.max + delta;
    if (horizontal_) {
        if (min.x > view.min.x)
            offset.x = view.min.x - min.x;
        else if (max.x < view.max.x)
            offset.x = view.max.x - max.x;
    }
    if (vertical_) {
        if (max.y < view.max.y)
            offset.y = view.max.y - max.y;
        else if (min.y > view.min.y)
            offset.y = view.min.y - min.y;
    }
    return offset;
}

void ScrollRect::SetContentPosition(Vector2 position) {
    RectTransform* c = content_.Get();
    if (!c) return;
    // An axis that does not scroll keeps its present coordinate.
    Vector2 p = c->AnchoredPosition();
    if (horizontal_) p.x = position.x;
    if (vertical_) p.y = position.y;
    c->SetAnchoredPosition(p);
}

Vector2 ScrollRect::NormalizedPosition() const {
    const Rect view = ViewBounds(), content = ContentBounds();
    Vector2 out;
    for (int a = 0; a < 2; ++a) {
        const float hidden = Axis(content.Size(), a) - Axis(view.Size(), a);
        const float past = Axis(view.min, a) - Axis(content.min, a);
        // Content from -50 to 250 in a view from 0 to 100 hides 200 and is 50 past, giving 0.25.
        // With nothing hidden there is no fraction to take, so the result is 0 or 1.
        Axis(out, a) = hidden > 1e-4f ? past / hidden : (past > 0 ? 1.0f : 0.0f);
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    SetNormalizedAxis(0, position.x);
    SetNormalizedAxis(1, position.y);
}

void ScrollRect::SetNormalizedAxis(int axis, float value) {
    RectTransform* c = content_.Get();
    if (!c) return;
    const Rect view = ViewBounds(), content = ContentBounds();
    const float hidden = Axis(content.Size(), axis) - Axis(view.Size(), axis);
    const float wantedMin = Axis(view.min, axis) - value * hidden;
    Vector2 p = c->AnchoredPosition();
    // Shifts by the difference between the wanted and the present edge, so the result does not
    // depend on the content's anchors or pivot. The horizontal and vertical switches are not
    // consulted here.
    Axis(p, axis) += wantedMin - Axis(content.min, axis);
    c->SetAnchoredPosition(p);
}

void ScrollRect::Step(float dt) {
    RectTransform* c = content_.Get();
    if (!c || dt <= 0) return;
    const Vector2 offset = CalculateOffset({});
    const Vector2 start = c->AnchoredPosition();
    // Content that rests inside the view is left alone, and a drag owns the position while it
    // lasts.
    if (!dragging_ && (offset != Vector2{} || velocity_ != Vector2{})) {
        Vector2 p = start;
        for (int a = 0; a < 2; ++a) {
            float& v = Axis(velocity_, a);
            if (!(a == 0 ? horizontal_ : vertical_)) {
                v = 0;
                continue;
            }
            if (movement_ == MovementType::Elastic && Axis(offset, a) != 0) {
                // The spring's target is the present position plus the offset, the point where the
                // edges meet.
                Axis(p, a) = SmoothDamp(Axis(p, a), Axis(p, a) + Axis(offset, a), v, elasticity_, dt);
                // Ends the creep of tiny speeds. The spring itself goes on, since a remaining
                // offset pulls again in the next step.
                if (std::fabs(v) < 1) v = 0;
            } else if (inertia_) {
                // The power makes the glide independent of the frame rate: at a rate of 0.135, a
                // speed of 1000 is 135 after one second, however many steps that took.
                v *= std::pow(deceleration_, dt);
                if (std::fabs(v) < 1) v = 0;
                Axis(p, a) += v * dt;
            } else {
                v = 0;
            }
        }
        if (movement_ == MovementType::Clamped) {
            // The correction is measured from the position before the move, so it has to come
            // before SetContentPosition. Speed is dropped only on the axis that hit an edge.
            const Vector2 back = CalculateOffset(p - start);
            p = p + back;
            if (back.x != 0) velocity_.x = 0;
            if (back.y != 0) velocity_.y = 0;
        }
        SetContentPosition(p);
    }
    const Vector2 now = c->AnchoredPosition();
    if (dragging_ && inertia_) {
        const Vector2 measured = (now - previousPosition_) / dt;
        // Smooths the finger's speed over several frames, so that one uneven frame does not decide
        // the glide. At 60 frames a second a sixth of the difference is taken each step.
        // previousPosition_ must still hold the last step's position here.
        velocity_ = math::Lerp(velocity_, measured, std::min(dt * 10, 1.0f));
    }
    const Rect view = ViewBounds(), content = ContentBounds();
    if (!hasPrevious_ || now != previousPosition_ || !(view == previousView_) ||
        !(content == previousContent_)) {
        // The first step only records a starting state. Later ones report before storing values
        // read ahead of the callback, so a move made inside the callback shows up as a change in
        // the next step.
        if (hasPrevious_) onValueChanged.Invoke(NormalizedPosition());
        previousPosition_ = now;
        previousView_ = view;
        previousContent_ = content;
        hasPrevious_ = true;
    }
}

void ScrollRect::OnPointerDown(const PointerEvent& event) {
    // A touch stops a glide at once; a spring back from an edge continues until a drag begins.
    velocity_ = {};
    onPointerDown.Invoke(event.finger);
}

void ScrollRect::OnPointerUp(const PointerEvent& event) {
    onPointerUp.Invoke(event.finger);
}

void ScrollRect::OnBeginDrag(const PointerEvent& event) {
    RectTransform* c = content_.Get();
    if (!c || !Viewport()) return;
    // Measured in the viewport's space because the content's own space would move along with the
    // drag.
    pointerStart_ = Viewport()->ScreenToLocal(event.position);
    contentStart_ = c->AnchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(const PointerEvent& event) {
    RectTransform* c = content_.Get();
    if (!dragging_ || !c) return;
    const Vector2 delta = Viewport()->ScreenToLocal(event.position) - pointerStart_;
    // Always built from the start of the drag, not from the last position, so the edge resistance
    // does not compound from event to event.
    Vector2 p = contentStart_ + delta;
    const Vector2 offset = CalculateOffset(p - c->AnchoredPosition());
    p = p + offset;
    if (movement_ == MovementType::Elastic) {
        const Vector2 view = ViewBounds().Size();
        // At this point p is clamped to the edge, and the offset points back inside. Subtracting
        // its damped length lets the content go past the edge by that much.
        if (offset.x != 0) p.x -= RubberDelta(offset.x, view.x);
        if (offset.y != 0) p.y -= RubberDelta(offset.y, view.y);
    }
    SetContentPosition(p);
}

void ScrollRect::OnEndDrag(const PointerEvent&) {
    // velocity_ is kept on purpose: it becomes the speed of the glide.
    dragging_ = false;
}

void ScrollRect::OnEnable() {
    // Enabling twice must not list the view twice.
    if (std::find(live_.begin(), live_.end(), this) == live_.end()) live_.push_back(this);
}

void ScrollRect::OnDisable() {
    std::erase(live_, this);
    // Without this a view disabled in mid-drag would come back still held, and Step would not move
    // it.
    dragging_ = false;
    velocity_ = {};
}

}  // namespace engine
