/*
 * Lays out a UI tree and visits it in drawing order. Layout, pointer tests and drawing share one
 * walk and differ in the visitor they pass, so none of them needs an earlier UpdateLayout. The
 * walk sizes the root from the screen, places children before descending into them, and hands
 * alpha, touch blocking and clipping down the tree.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/screen.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_painter.h"

namespace engine {
namespace {

Placement Compose(const Placement& parent, Vector2 pivotPosition, float rotation, Vector3 scale) {
    Placement out;
    out.position = parent.Apply(pivotPosition);
    out.cos = parent.cos, out.sin = parent.sin;
    if (rotation != 0) {
        const float r = rotation * math::kDegToRad, c = std::cos(r), s = std::sin(r);
        // Angle-sum formulas add the child's rotation to the parent's: 30° under 60° gives cos 0
        // and sin 1.
        out.cos = parent.cos * c - parent.sin * s;
        out.sin = parent.sin * c + parent.cos * s;
    }
    out.scale = {parent.scale.x * scale.x, parent.scale.y * scale.y};
    return out;
}

}  // namespace

float Canvas::ScaleFor(int width, int height) const {
    // Falling back to 1 keeps log2 away from zero and gives callers a scale they can divide by.
    if (width <= 0 || height <= 0 || reference_.x <= 0 || reference_.y <= 0) return 1;
    // With match 0.5 and a 1920×1080 reference, 3840×1080 gives w = 1 and h = 0, so 2^0.5, about
    // 1.41.
    const float w = std::log2(static_cast<float>(width) / reference_.x);
    const float h = std::log2(static_cast<float>(height) / reference_.y);
    return std::exp2(math::Lerp(w, h, match_));
}

float Canvas::ScaleFactor() const {
    return ScaleFor(Screen::Width(), Screen::Height());
}

Vector2 Canvas::Size() const {
    const float s = ScaleFactor();
    return {static_cast<float>(Screen::Width()) / s, static_cast<float>(Screen::Height()) / s};
}

RectTransform* Canvas::Root() const {
    return dynamic_cast<RectTransform*>(GetTransform());
}

// `rect` must be placed already, since its children are laid out from its rect_ and placement_.
template <class Visit>
void Canvas::Walk(RectTransform& rect, const Node& parent, float scale, Visit& visit) {
    Node node = parent;
    if (rect.group_) {
        node.alpha *= rect.group_->Alpha();
        node.blocks = node.blocks && rect.group_->BlocksRaycasts();
    }
    if (rect.mask_) {
        const Rect b = rect.CanvasBounds();
        // Nested masks intersect: x from 0 to 100 inside 50 to 200 leaves 50 to 100. The mask's
        // own graphic is clipped too, as the visit comes afterwards.
        node.clip = parent.clipped
                        ? Rect{{std::max(b.min.x, parent.clip.min.x), std::max(b.min.y, parent.clip.min.y)},
                               {std::min(b.max.x, parent.clip.max.x), std::min(b.max.y, parent.clip.max.y)}}
                        : b;
        node.clipped = true;
    }
    visit(rect, node);
    GameObject* object = rect.GetGameObject();
    for (int i = 0, n = object->ChildCount(); i < n; ++i) {
        GameObject* child = object->GetChild(i);
        // Skipping a child skips its whole subtree, which keeps its former placement.
        if (!child->ActiveSelf()) continue;
        auto* r = dynamic_cast<RectTransform*>(child->GetTransform());
        if (!r) continue;
        const RectTransform::Placed placed = r->PlaceIn(rect.rect_);
        r->rect_ = placed.rect;
        r->placement_ = Compose(rect.placement_, placed.pivotPosition, r->LocalRotation(), r->LocalScale());
        r->canvasScale_ = scale;
        Walk(*r, node, scale, visit);
    }
}

template <class Visit>
void Canvas::WalkFromRoot(int width, int height, Visit& visit) {
    RectTransform* root = Root();
    if (!root) return;
    const float scale = ScaleFor(width, height);
    root->rect_ = {{0, 0}, {static_cast<float>(width) / scale, static_cast<float>(height) / scale}};
    root->placement_ = {};
    root->canvasScale_ = scale;
    Walk(*root, Node{}, scale, visit);
}

void Canvas::UpdateLayout() {
    auto nothing = [](RectTransform&, const Node&) {};
    WalkFromRoot(Screen::Width(), Screen::Height(), nothing);
}

Graphic* Canvas::Raycast(Vector2 screenPoint) {
    Graphic* hit = nullptr;
    // Rects and clips are in canvas units, so the pixel position is converted first.
    const Vector2 p = screenPoint * (1 / ScaleFactor());
    auto test = [&](RectTransform& rect, const Node& node) {
        Graphic* g = rect.graphic_;
        if (!g || !g->RaycastTarget() || !node.blocks) return;
        if (node.clipped && !node.clip.Contains(p)) return;
        if (rect.ContainsCanvasPoint(p)) hit = g;  // later in drawing order is on top
    };
    WalkFromRoot(Screen::Width(), Screen::Height(), test);
    return hit;
}

void Canvas::EmitOverlay(DrawList& list, FontCache* fonts, int width, int height) {
    UiPainter painter(list, fonts, ScaleFor(width, height), static_cast<float>(height));
    auto draw = [&](RectTransform& rect, const Node& node) {
        if (!rect.graphic_) return;
        // One painter serves the whole walk, so the clip is also reset for unmasked graphics;
        // otherwise they would inherit the previous one.
        painter.SetClip(node.clipped ? &node.clip : nullptr);
        rect.graphic_->Populate(painter, rect, node.alpha);
    };
    WalkFromRoot(width, height, draw);
}

void Canvas::OnEnable() {
    // The search keeps a canvas from being listed twice. The list holds plain pointers, so
    // OnDisable must run before the canvas is destroyed.
    if (std::find(live_.begin(), live_.end(), this) == live_.end()) live_.push_back(this);
    RegisterOverlay();
}

void Canvas::OnDisable() {
    std::erase(live_, this);
    UnregisterOverlay();
}

}  // namespace engine
