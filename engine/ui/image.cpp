/*
 * Turns an image's sprite, colour and fill settings into quads or a triangle fan for the painter.
 * Populate picks the colour and sprite, then draws a simple or straight-filled quad itself or
 * hands over to the sliced or radial path. All paths work in the element's own space and pass its
 * canvas placement along, so rotation and scale are left to the painter. Texture coordinates come
 * from the sprite's pixel rectangle and are cut in step with the geometry.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include "engine/render/sprite_factory.h"
#include "engine/ui/ui_painter.h"

namespace engine {
namespace {

// The sprite's texture coordinates at its lower-left (min) and upper-right (max) corners.
Rect SpriteUv(const Sprite& s) {
    const PixelRect r = s.Rect();
    const float tw = static_cast<float>(s.GetTexture()->Width()),
                th = static_cast<float>(s.GetTexture()->Height());
    // Pixel rows count downward from the texture's top, so the lower edge has the larger v. With a
    // texture 64 high, y 16 and height 32, v runs from 0.75 at the bottom to 0.25 at the top.
    return {{static_cast<float>(r.x) / tw, static_cast<float>(r.y + r.height) / th},
            {static_cast<float>(r.x + r.width) / tw, static_cast<float>(r.y) / th}};
}

// Finds a point's texture coordinates from its fraction across the rectangle; an axis of zero size
// uses fraction 0 instead of dividing by zero.
Vector2 UvAt(const Rect& local, const Rect& uv, Vector2 p) {
    const Vector2 size = local.Size();
    const float fx = size.x > 0 ? (p.x - local.min.x) / size.x : 0;
    const float fy = size.y > 0 ? (p.y - local.min.y) / size.y : 0;
    return {math::Lerp(uv.min.x, uv.max.x, fx), math::Lerp(uv.min.y, uv.max.y, fy)};
}

const Sprite& WhiteSprite() {
    // Looked up once; the static pointer keeps the sprite alive for the references handed out.
    static const std::shared_ptr<const Sprite> white = SpriteFactory::Shared().Get("White");
    return *white;
}

}  // namespace

void Image::Populate(UiPainter& painter, const RectTransform& rect, float groupAlpha) {
    const Color color = DrawColor(groupAlpha);
    if (color.a <= 0) return;
    const Sprite& sprite = sprite_ && sprite_->IsValid() ? *sprite_ : WhiteSprite();
    if (!sprite.IsValid()) return;
    const Rect& local = rect.GetRect();
    const Rect uv = SpriteUv(sprite);
    if (type_ == Type::Sliced) return PopulateSliced(painter, rect, sprite, color);
    if (type_ == Type::Filled) {
        if (fillAmount_ <= 0) return;
        if (fillMethod_ == FillMethod::Radial360) return PopulateRadial(painter, rect, sprite, color);
        Rect part = local;
        const bool horizontal = fillMethod_ == FillMethod::Horizontal;
        const float length = horizontal ? local.Size().x : local.Size().y;
        // The quad and its texture coordinates are cut alike, so the sprite is revealed, not
        // squeezed. For x from -100 to 100 and an amount of 0.25, origin 0 keeps -100 to -50 and
        // origin 1 keeps 50 to 100.
        const float filled = length * fillAmount_;
        if (horizontal) {
            if (fillOrigin_ == 1)
                part.min.x = local.max.x - filled;
            else
                part.max.x = local.min.x + filled;
        } else {
            if (fillOrigin_ == 1)
                part.min.y = local.max.y - filled;
            else
                part.max.y = local.min.y + filled;
        }
        painter.Quad(rect.CanvasPlacement(), part, {UvAt(local, uv, part.min), UvAt(local, uv, part.max)},
                     color, sprite.GetTexture());
        return;
    }
    painter.Quad(rect.CanvasPlacement(), local, uv, color, sprite.GetTexture());
}

void Image::PopulateSliced(UiPainter& painter, const RectTransform& rect, const Sprite& sprite, Color color) {
    const Rect& local = rect.GetRect();
    const Rect uv = SpriteUv(sprite);
    const Sprite::Border b = sprite.Borders();
    const PixelRect pr = sprite.Rect();
    const Vector2 size = local.Size();
    // One sprite pixel is one canvas unit.
    const Sprite::Border fitted = sprite.FittedBorders(1, size);
    const float left = fitted.left, right = fitted.right, bottom = fitted.bottom, top = fitted.top;
    const float xs[4] = {local.min.x, local.min.x + left, local.max.x - right, local.max.x};
    const float ys[4] = {local.min.y, local.min.y + bottom, local.max.y - top, local.max.y};
    const float du = (uv.max.x - uv.min.x) / static_cast<float>(pr.width);
    const float dv = (uv.max.y - uv.min.y) / static_cast<float>(pr.height);
    // Positions use the fitted borders but texture coordinates use the sprite's own, so a corner
    // drawn smaller still shows its whole art. dv is negative because v falls towards the top,
    // which lets both axes share the same formulas.
    const float us[4] = {uv.min.x, uv.min.x + b.left * du, uv.max.x - b.right * du, uv.max.x};
    const float vs[4] = {uv.min.y, uv.min.y + b.bottom * dv, uv.max.y - b.top * dv, uv.max.y};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            painter.Quad(rect.CanvasPlacement(), {{xs[col], ys[row]}, {xs[col + 1], ys[row + 1]}},
                         {{us[col], vs[row]}, {us[col + 1], vs[row + 1]}}, color, sprite.GetTexture());
}

void Image::PopulateRadial(UiPainter& painter, const RectTransform& rect, const Sprite& sprite, Color color) {
    const Rect& local = rect.GetRect();
    const Rect uv = SpriteUv(sprite);
    const Vector2 c = local.Center(), half = local.Size() * 0.5f;
    if (half.x <= 0 || half.y <= 0) return;
    constexpr float kPi = 3.14159265f;
    const float starts[4] = {-kPi / 2, 0, kPi / 2, kPi};
    // The table follows the origin order bottom, right, top, left; clamping keeps any other origin
    // inside it.
    const float start = starts[std::clamp(fillOrigin_, 0, 3)];
    // Angles grow counter-clockwise with y up, so a clockwise fill sweeps negatively.
    const float sweep = fillAmount_ * 2 * kPi * (fillClockwise_ ? -1.0f : 1.0f);
    // The point where a ray from the centre at angle a leaves the rectangle.
    auto edge = [&](float a) {
        const float dx = std::cos(a), dy = std::sin(a);
        // A ray nearly parallel to an axis never meets that pair of sides; the huge distance lets
        // the other pair win the minimum.
        const float tx = std::fabs(dx) > 1e-6f ? half.x / std::fabs(dx) : 1e30f;
        const float ty = std::fabs(dy) > 1e-6f ? half.y / std::fabs(dy) : 1e30f;
        const float t = std::min(tx, ty);
        return Vector2{c.x + dx * t, c.y + dy * t};
    };
    // The outline is straight between corners: the fan needs the ends and the corners it passes.
    Vector2 points[8];
    // The centre, the start, up to four corners and the end make seven points at most.
    Vector2 uvs[8];
    int n = 0;
    points[n++] = c;
    points[n++] = edge(start);
    const float cornerAngle = std::atan2(half.y, half.x);
    const float corners[4] = {cornerAngle, kPi - cornerAngle, kPi + cornerAngle, 2 * kPi - cornerAngle};
    // Walk the corners in the sweep's direction, at most one turn.
    float passed[4];
    int count = 0;
    for (float corner : corners) {
        // Distance from the start along the sweep, wrapped into one turn. On a square filled a
        // quarter clockwise from the bottom, the lower-left corner is at π/4 and is kept, while
        // the lower-right one is at 7π/4 and is dropped.
        float d = corner - start;
        if (sweep < 0) d = -d;
        d = std::fmod(d, 2 * kPi);
        if (d < 0) d += 2 * kPi;
        // Corners at either end would repeat a point the fan already has.
        if (d <= 1e-5f || d >= std::fabs(sweep) - 1e-5f) continue;
        int at = count++;
        // Insertion keeps the distances ascending, so the outline is walked in order.
        for (; at > 0 && passed[at - 1] > d; --at) passed[at] = passed[at - 1];
        passed[at] = d;
    }
    const float direction = sweep < 0 ? -1.0f : 1.0f;
    for (int i = 0; i < count; ++i) points[n++] = edge(start + direction * passed[i]);
    points[n++] = edge(start + sweep);
    for (int i = 0; i < n; ++i) uvs[i] = UvAt(local, uv, points[i]);
    painter.Fan(rect.CanvasPlacement(), points, uvs, n, color, sprite.GetTexture());
}

}  // namespace engine
