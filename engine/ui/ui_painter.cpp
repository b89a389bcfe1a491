/*
 * Transforms local shapes to canvas space, tests them against the clip and appends vertices and
 * indices to the draw list. Quad has a short path for upright rectangles, which it can cut exactly
 * at the clip; rotated or mirrored ones go through Fan, which only keeps or drops a shape whole.
 */
#include "engine/ui/ui_painter.h"

#include <algorithm>

namespace engine {

// Adding 0.5 rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128. Clamping first keeps values
// outside 0 to 1 from overflowing the byte.
void PackColor(Color c, std::uint8_t out[4]) {
    const float f[4] = {c.r, c.g, c.b, c.a};
    for (int i = 0; i < 4; ++i) out[i] = static_cast<std::uint8_t>(math::Clamp01(f[i]) * 255.0f + 0.5f);
}

void UiPainter::Quad(const Placement& m, const Rect& local, const Rect& uv, Color color,
                     const Texture* texture) {
    // Rejecting empty rectangles here also keeps the divisions by size below from dividing by
    // zero.
    if (color.a <= 0 || local.max.x <= local.min.x || local.max.y <= local.min.y) return;
    std::uint8_t rgba[4];
    PackColor(color, rgba);
    const bool upright = m.sin == 0 && m.cos > 0 && m.scale.x > 0 && m.scale.y > 0;
    if (upright) {
        Vector2 a = m.Apply(local.min), b = m.Apply(local.max);
        Vector2 uvA = uv.min, uvB = uv.max;
        if (clipped_) {
            if (OutsideClip(a, b)) return;
            // Cut the rectangle to the clip and its texture coordinates in proportion.
            const Vector2 size = b - a;
            const Vector2 c0{std::max(a.x, clip_.min.x), std::max(a.y, clip_.min.y)};
            const Vector2 c1{std::min(b.x, clip_.max.x), std::min(b.y, clip_.max.y)};
            if (c1.x <= c0.x || c1.y <= c0.y) return;
            const Vector2 duv = uv.max - uv.min;
            // For a rectangle from x = 0 to 100 and a clip that starts at 25, uvA.x moves a
            // quarter of the way from uv.min.x to uv.max.x, so the visible part of the texture
            // stays in place.
            uvA = {uv.min.x + duv.x * (c0.x - a.x) / size.x, uv.min.y + duv.y * (c0.y - a.y) / size.y};
            uvB = {uv.min.x + duv.x * (c1.x - a.x) / size.x, uv.min.y + duv.y * (c1.y - a.y) / size.y};
            a = c0;
            b = c1;
        }
        list_.UseTexture(texture);
        list_.AddQuad(Make(a, uvA, rgba), Make({b.x, a.y}, {uvB.x, uvA.y}, rgba), Make(b, uvB, rgba),
                      Make({a.x, b.y}, {uvA.x, uvB.y}, rgba));
        return;
    }
    const Vector2 corners[4] = {local.min, {local.max.x, local.min.y}, local.max, {local.min.x, local.max.y}};
    const Vector2 uvs[4] = {uv.min, {uv.max.x, uv.min.y}, uv.max, {uv.min.x, uv.max.y}};
    Fan(m, corners, uvs, 4, color, texture);
}

// Expects `count` entries in both arrays.
void UiPainter::Fan(const Placement& m, const Vector2* points, const Vector2* uvs, int count, Color color,
                    const Texture* texture) {
    if (count < 3 || color.a <= 0) return;
    std::uint8_t rgba[4];
    PackColor(color, rgba);
    Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (int i = 0; i < count; ++i) {
        const Vector2 p = m.Apply(points[i]);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    if (OutsideClip(lo, hi)) return;
    list_.UseTexture(texture);
    int first = 0;
    for (int i = 0; i < count; ++i) {
        const Vertex v = Make(m.Apply(points[i]), uvs[i], rgba);
        const int index = list_.AddVertices(&v, 1);
        if (i == 0) first = index;
    }
    // Five points give the triangles 0-1-2, 0-2-3 and 0-3-4, counted from `first`.
    for (int i = 1; i + 1 < count; ++i) {
        list_.AddIndex(first);
        list_.AddIndex(first + i);
        list_.AddIndex(first + i + 1);
    }
}

}  // namespace engine
