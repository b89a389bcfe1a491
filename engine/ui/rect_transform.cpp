/*
 * Computes a UI rectangle from its anchors, and converts points between screen, canvas and local
 * space using the placement and scale stored by the last layout.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>

namespace engine {

RectTransform::Placed RectTransform::PlaceIn(const Rect& parent) const {
    const Vector2 size = parent.Size();
    const Vector2 a0{parent.min.x + anchorMin_.x * size.x, parent.min.y + anchorMin_.y * size.y};
    const Vector2 a1{parent.min.x + anchorMax_.x * size.x, parent.min.y + anchorMax_.y * size.y};
    // The size is the anchor span plus sizeDelta_: a parent 200 wide, anchors 0 and 1 and a delta
    // of -20 give 180, which a pivot of 0.5 places from -90 to 90.
    const Vector2 own = a1 - a0 + sizeDelta_;
    const Vector2 reference{math::Lerp(a0.x, a1.x, pivot_.x), math::Lerp(a0.y, a1.y, pivot_.y)};
    Placed out;
    out.pivotPosition = reference + anchoredPosition_;
    out.rect.min = {-pivot_.x * own.x, -pivot_.y * own.y};
    out.rect.max = out.rect.min + own;
    return out;
}

Rect RectTransform::CanvasBounds() const {
    const Rect& r = rect_;
    Rect out{placement_.Apply(r.min), placement_.Apply(r.min)};
    // Rotation can make any corner the outermost, so all four are mapped.
    for (Vector2 corner : {r.max, Vector2{r.min.x, r.max.y}, Vector2{r.max.x, r.min.y}}) {
        const Vector2 p = placement_.Apply(corner);
        out.min = {std::min(out.min.x, p.x), std::min(out.min.y, p.y)};
        out.max = {std::max(out.max.x, p.x), std::max(out.max.y, p.y)};
    }
    return out;
}

Vector2 RectTransform::CanvasToLocal(Vector2 p) const {
    const Placement& m = placement_;
    const Vector2 d = p - m.position;
    // Inverse of position + rotate(scale × local); a zero scale maps everything to the pivot.
    const float x = d.x * m.cos + d.y * m.sin, y = -d.x * m.sin + d.y * m.cos;
    return {m.scale.x != 0 ? x / m.scale.x : 0, m.scale.y != 0 ? y / m.scale.y : 0};
}

Vector2 RectTransform::ScreenToLocal(Vector2 screenPoint) const {
    // Canvas units are pixels divided by the scale; a scale that is not positive counts as 1.
    const float s = canvasScale_ > 0 ? canvasScale_ : 1;
    return CanvasToLocal(screenPoint * (1 / s));
}

}  // namespace engine
