#pragma once

#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "engine/render/draw_list.h"

namespace engine {

class Graphic;
class CanvasGroup;
class RectMask;

/// An axis-aligned rectangle by its lower-left and upper-right corners.
struct Rect {
    Vector2 min, max;
    Vector2 Size() const { return max - min; }
    Vector2 Center() const { return (min + max) * 0.5f; }
    bool Contains(Vector2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    bool operator==(const Rect&) const = default;
};

/// The transform of a UI element: a rectangle placed against its parent's rectangle by
/// anchors (fractions of the parent), a pivot (a fraction of itself), the anchored position
/// of the pivot and the size beyond the anchors. The edges relative to the anchors are the
/// offsets. The transform's local rotation and scale turn and scale the rectangle about its
/// pivot; its local position is not used. Make one with GameObject::Create<RectTransform>.
class RectTransform : public Transform {
public:
    RectTransform() = default;
    RectTransform(const RectTransform& other) : Transform(other) { CopyLayout(other); }

    Vector2 AnchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 v) { anchorMin_ = v; }
    Vector2 AnchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 v) { anchorMax_ = v; }
    void SetAnchors(Vector2 min, Vector2 max) {
        anchorMin_ = min;
        anchorMax_ = max;
    }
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
    /// Anchors over the whole parent with no offsets.
    void Stretch() {
        anchorMin_ = {0, 0};
        anchorMax_ = {1, 1};
        anchoredPosition_ = {};
        sizeDelta_ = {};
    }

    /// Where this rectangle lies inside a parent rectangle: its pivot's position in the parent's
    /// space and its own rectangle around the pivot.
    struct Placed {
        Vector2 pivotPosition;
        Rect rect;
    };
    Placed PlaceIn(const Rect& parent) const;

    // The layout of the last pass of its canvas (see Canvas::UpdateLayout).

    /// The rectangle in its own space, the pivot at the origin.
    const Rect& GetRect() const { return rect_; }
    /// Maps this rectangle's space to canvas units (origin at the canvas's lower-left corner).
    const Placement& CanvasPlacement() const { return placement_; }
    /// The axis-aligned bounds of the rectangle in canvas units.
    Rect CanvasBounds() const;
    /// A canvas point in this rectangle's own space.
    Vector2 CanvasToLocal(Vector2 canvasPoint) const;
    /// A screen pixel (origin bottom-left) in this rectangle's own space, through its canvas.
    Vector2 ScreenToLocal(Vector2 screenPoint) const;
    /// Whether a canvas point falls inside the rectangle.
    bool ContainsCanvasPoint(Vector2 canvasPoint) const { return rect_.Contains(CanvasToLocal(canvasPoint)); }

private:
    friend class Canvas;
    friend class Graphic;
    friend class CanvasGroup;
    friend class RectMask;
    void CopyLayout(const RectTransform& other) {
        anchorMin_ = other.anchorMin_;
        anchorMax_ = other.anchorMax_;
        pivot_ = other.pivot_;
        anchoredPosition_ = other.anchoredPosition_;
        sizeDelta_ = other.sizeDelta_;
    }

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_;
    Vector2 sizeDelta_{100, 100};

    Rect rect_;
    Placement placement_;
    float canvasScale_ = 1;  // pixels per canvas unit of the canvas that laid it out
    // The UI parts on this object, registered while they are live.
    Graphic* graphic_ = nullptr;
    CanvasGroup* group_ = nullptr;
    RectMask* mask_ = nullptr;
};

}  // namespace engine
