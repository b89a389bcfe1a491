#pragma once

#include "engine/core/math.h"
#include "engine/core/transform.h"

namespace engine {

/// The transform of a UI element: a rectangle placed against its parent's rectangle by
/// anchors (fractions of the parent), a pivot (a fraction of itself), the anchored position
/// of the pivot and the size beyond the anchors. The edges relative to the anchors are the
/// offsets. Make one with GameObject::Create<RectTransform>.
class RectTransform : public Transform {
public:
    RectTransform() = default;
    RectTransform(const RectTransform& other) = default;

    Vector2 AnchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 v) { anchorMin_ = v; }
    Vector2 AnchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 v) { anchorMax_ = v; }
    Vector2 Pivot() const { return pivot_; }
    void SetPivot(Vector2 v) { pivot_ = v; }
    /// Position of the pivot relative to the anchors' reference point.
    Vector2 AnchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(Vector2 v) { anchoredPosition_ = v; }
    /// Size of the rectangle beyond the distance between the anchors.
    Vector2 SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 v) { sizeDelta_ = v; }

    /// Lower-left corner relative to the lower-left anchor.
    Vector2 OffsetMin() const {
        return anchoredPosition_ - Vector2{sizeDelta_.x * pivot_.x, sizeDelta_.y * pivot_.y};
    }
    /// Moves the lower-left corner, keeping the upper-right one.
    void SetOffsetMin(Vector2 v) {
        const Vector2 d = v - OffsetMin();
        sizeDelta_ -= d;
        anchoredPosition_ += Vector2{d.x * (1 - pivot_.x), d.y * (1 - pivot_.y)};
    }
    /// Upper-right corner relative to the upper-right anchor.
    Vector2 OffsetMax() const {
        return anchoredPosition_ + Vector2{sizeDelta_.x * (1 - pivot_.x), sizeDelta_.y * (1 - pivot_.y)};
    }
    /// Moves the upper-right corner, keeping the lower-left one.
    void SetOffsetMax(Vector2 v) {
        const Vector2 d = v - OffsetMax();
        sizeDelta_ += d;
        anchoredPosition_ += Vector2{d.x * pivot_.x, d.y * pivot_.y};
    }

private:
    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_;
    Vector2 sizeDelta_{100, 100};
};

}  // namespace engine
