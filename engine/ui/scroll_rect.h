#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/input/callback_list.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/rect_transform.h"

namespace engine {

/// A scroll view: its content (a child of the viewport) follows a dragging finger, glides on after
/// a release (inertia, velocity in canvas units per second falling by the deceleration rate each
/// second), and springs back inside the viewport when pulled past an edge (elasticity: the time
/// the spring takes, roughly). Advanced on unscaled time by the UI system.
class ScrollRect : public Component, public PointerHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    ScrollRect() = default;
    ScrollRect(const ScrollRect& other);
    ~ScrollRect() override;

    RectTransform* Content() const { return content_.Get(); }
    void SetContent(RectTransform* content) { content_ = content; }
    /// The rectangle the content scrolls in; the scroll view's own when not set.
    RectTransform* Viewport() const;
    void SetViewport(RectTransform* viewport) { viewport_ = viewport; }
    bool Horizontal() const { return horizontal_; }
    void SetHorizontal(bool on) { horizontal_ = on; }
    bool Vertical() const { return vertical_; }
    void SetVertical(bool on) { vertical_ = on; }
    MovementType Movement() const { return movement_; }
    void SetMovement(MovementType type) { movement_ = type; }
    float Elasticity() const { return elasticity_; }
    void SetElasticity(float seconds) { elasticity_ = seconds; }
    bool Inertia() const { return inertia_; }
    void SetInertia(bool on) { inertia_ = on; }
    /// Fraction of the velocity left after one second.
    float DecelerationRate() const { return deceleration_; }
    void SetDecelerationRate(float rate) { deceleration_ = math::Clamp01(rate); }

    Vector2 Velocity() const { return velocity_; }
    void SetVelocity(Vector2 velocity) { velocity_ = velocity; }
    bool Dragging() const { return dragging_; }

    /// 0 shows the content's left (bottom) edge, 1 its right (top) edge.
    Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedAxis(0, value); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedAxis(1, value); }

    /// The normalised position, whenever the content moved or a rectangle changed size.
    CallbackList<Vector2> onValueChanged;

    /// A finger (its index; the mouse is 0) went down on the view or its content, or lifted.
    CallbackList<int> onPointerDown;
    CallbackList<int> onPointerUp;

    /// One frame of inertia and elasticity (the UI system calls it).
    void Step(float deltaTime);

    unsigned PointerEvents() const override { return kPress | kDrag; }
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;

    static const std::vector<ScrollRect*>& Live() { return live_; }
    void OnEnable() override;
    void OnDisable() override;

private:
    Rect ViewBounds() const;
    Rect ContentBounds() const;
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentPosition(Vector2 position);
    void SetNormalizedAxis(int axis, float value);

    Ref<RectTransform> content_, viewport_;
    bool horizontal_ = true, vertical_ = true;
    MovementType movement_ = MovementType::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float deceleration_ = 0.135f;

    Vector2 velocity_;
    bool dragging_ = false;
    Vector2 pointerStart_, contentStart_;
    Vector2 previousPosition_;
    Rect previousView_, previousContent_;
    bool hasPrevious_ = false;
    static inline std::vector<ScrollRect*> live_;
};

}  // namespace engine
