#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/render/screen_overlay.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class Graphic;
class GameObject;

/// The root of a UI tree, drawn over the world through the UI's own view: canvas units are
/// scaled to the screen from a reference resolution (1920×1080), matching its width, its
/// height or a blend of both (in log space, so that doubling one side and halving the other
/// cancel out). Canvas units have their origin at the lower-left corner, x right and y up.
/// Elements draw in hierarchy order, parents before children; canvases by sorting order.
class Canvas : public Component, public ScreenOverlay {
public:
    Vector2 ReferenceResolution() const { return reference_; }
    void SetReferenceResolution(Vector2 reference) { reference_ = reference; }
    /// 0 matches the width, 1 the height.
    float MatchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float match) { match_ = math::Clamp01(match); }
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    /// Pixels per canvas unit on a screen of this size.
    float ScaleFor(int width, int height) const;
    float ScaleFactor() const;
    /// The canvas's size in canvas units on the current screen.
    Vector2 Size() const;
    RectTransform* Root() const;

    /// Lays out every element for the current screen size (drawing and pointer tests do this).
    void UpdateLayout();
    /// The topmost raycast target under a screen point (pixels, origin bottom-left) whose groups
    /// block touches, inside every mask above it; nullptr when none.
    Graphic* Raycast(Vector2 screenPoint);

    /// Enabled canvases on active objects, in no particular order.
    static const std::vector<Canvas*>& Live() { return live_; }

    int OverlayOrder() const override { return sortingOrder_; }
    void EmitOverlay(DrawList& list, FontCache* fonts, int width, int height) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Node {
        Placement placement;
        Rect rect;
        float alpha = 1;
        bool blocks = true;
        bool clipped = false;
        Rect clip;
    };
    template <class Visit>
    void Walk(RectTransform& rect, const Node& node, float scale, Visit& visit);
    template <class Visit>
    void WalkFromRoot(int width, int height, Visit& visit);

    Vector2 reference_{1920, 1080};
    float match_ = 0.5f;
    int sortingOrder_ = 0;
    static inline std::vector<Canvas*> live_;
};

}  // namespace engine
