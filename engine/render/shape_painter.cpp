/*
 * Paints antialiased shapes into a rectangle of a texture. The shape functions return a signed
 * distance in units, negative inside and positive outside; Painter::Fill evaluates such a function
 * at each pixel centre and turns it into coverage, blending over what is already there. Successive
 * fills therefore layer in call order. BleedColour belongs after the last fill, since it takes its
 * colours from the painted pixels.
 */
#include "engine/render/shape_painter.h"

#include <algorithm>
#include <cmath>

namespace engine::shape {

float Circle(Vector2 p, Vector2 centre, float radius) {
    return (p - centre).Length() - radius;
}

// Shrinks the box by the corner radius, measures to that core and subtracts the radius again. With
// half {2, 1} and radius 0.5, a point 3 right of the centre has qx 1.5 and qy -0.5, giving 1.5 -
// 0.5 = 1.
float Box(Vector2 p, Vector2 centre, Vector2 half, float cornerRadius) {
    const float qx = std::fabs(p.x - centre.x) - half.x + cornerRadius;
    const float qy = std::fabs(p.y - centre.y) - half.y + cornerRadius;
    const float outside = Vector2{std::max(qx, 0.0f), std::max(qy, 0.0f)}.Length();
    return outside + std::min(std::max(qx, qy), 0.0f) - cornerRadius;
}

float Segment(Vector2 p, Vector2 a, Vector2 b, float radius) {
    const Vector2 pa = p - a, ba = b - a;
    // The projection onto the line, clamped to the ends, which makes the caps round. The squared
    // length is the divisor, so a and b must differ.
    const float h = math::Clamp01((pa.x * ba.x + pa.y * ba.y) / (ba.x * ba.x + ba.y * ba.y));
    return (pa - ba * h).Length() - radius;
}

float Ellipse(Vector2 p, Vector2 centre, Vector2 radii) {
    // First-order distance: exact on the edge, good enough for a one-pixel ramp.
    const Vector2 q{(p.x - centre.x) / radii.x, (p.y - centre.y) / radii.y};
    const float k = q.Length();
    // At the centre the gradient has no direction and its formula would divide by zero; the
    // shorter radius is the depth there.
    if (k < 1e-6f) return -std::min(radii.x, radii.y);
    const Vector2 grad{q.x / (radii.x * k), q.y / (radii.y * k)};
    return (k - 1) / std::max(grad.Length(), 1e-6f);
}

// The nearest edge gives the size and an even-odd crossing count the sign, so winding does not
// matter. Needs at least one point.
float Polygon(Vector2 p, const std::vector<Vector2>& v) {
    float d = (p - v[0]).Length();
    bool inside = false;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        const Vector2 e = v[j] - v[i], w = p - v[i];
        const float h = math::Clamp01((w.x * e.x + w.y * e.y) / (e.x * e.x + e.y * e.y));
        d = std::min(d, (w - e * h).Length());
        // Counts edges crossed to the right of p. The one-sided comparison counts a shared corner
        // once and rejects horizontal edges, whose height would be a zero divisor.
        if ((v[i].y > p.y) != (v[j].y > p.y) &&
            p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
            inside = !inside;
    }
    return inside ? -d : d;
}

std::vector<Vector2> RegularPolygon(Vector2 centre, float radius, int sides, float startDegrees) {
    std::vector<Vector2> points;
    for (int i = 0; i < sides; ++i) {
        // Four sides starting at 45 degrees give corners at 45, 135, 225 and 315.
        const float a =
            (startDegrees + 360.0f * static_cast<float>(i) / static_cast<float>(sides)) * math::kDegToRad;
        points.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
    }
    return points;
}

std::vector<Vector2> MirrorX(const std::vector<Vector2>& points) {
    // Negating x flips the winding, so the points are taken in reverse to keep it.
    std::vector<Vector2> mirrored(points.rbegin(), points.rend());
    for (Vector2& p : mirrored) p.x = -p.x;
    return mirrored;
}

Painter::Painter(Texture& texture, PixelRect rect, float pixelsPerUnit, Vector2 pivot)
    : texture_(texture), rect_(rect), ppu_(pixelsPerUnit), pivot_(pivot) {}

void Painter::Fill(const Distance& distance, Color color) {
    std::uint8_t* pixels = texture_.Pixels();
    const float ox = pivot_.x * static_cast<float>(rect_.width),
                oy = pivot_.y * static_cast<float>(rect_.height);
    for (int y = 0; y < rect_.height; ++y) {
        // Rows run down but units run up from the pivot. For height 64, pivot 0.5 and 32 pixels
        // per unit, row 0 is at (64 - 0.5 - 32) / 32 = 0.984.
        const float uy = (static_cast<float>(rect_.height - y) - 0.5f - oy) / ppu_;
        for (int x = 0; x < rect_.width; ++x) {
            const float ux = (static_cast<float>(x) + 0.5f - ox) / ppu_;
            // A one-pixel ramp: an edge through the pixel's centre covers 0.5, and half a pixel
            // further in covers 1.
            const float coverage = math::Clamp01(0.5f - distance({ux, uy}) * ppu_);
            if (coverage <= 0) continue;
            std::uint8_t* px =
                pixels + (static_cast<std::size_t>(rect_.y + y) * texture_.Width() + rect_.x + x) * 4;
            // Straight-alpha "over" compositing.
            const float sa = color.a * coverage, da = px[3] / 255.0f;
            const float oa = sa + da * (1 - sa);
            // Nothing visible results, and the division by oa below needs it positive.
            if (oa <= 0) continue;
            const float src[3] = {color.r, color.g, color.b};
            for (int c = 0; c < 3; ++c) {
                const float value = (src[c] * sa + px[c] / 255.0f * da * (1 - sa)) / oa;
                px[c] = static_cast<std::uint8_t>(std::lround(math::Clamp01(value) * 255));
            }
            px[3] = static_cast<std::uint8_t>(std::lround(oa * 255));
        }
    }
}

// Transparent pixels take the colour of their nearest painted neighbours, so that linear
// filtering at a shape's edge blends towards the shape's own colour instead of black.
void BleedColour(Texture& texture, PixelRect rect) {
    std::uint8_t* px = texture.Pixels();
    // One pixel wider on each side, so the rectangle must lie at least a pixel inside the texture.
    const int x0 = rect.x - 1, y0 = rect.y - 1, w = rect.width + 2, h = rect.height + 2;
    auto at = [&](int x, int y) {
        return px + (static_cast<std::size_t>(y0 + y) * texture.Width() + x0 + x) * 4;
    };
    std::vector<std::uint8_t> coloured(static_cast<std::size_t>(w * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) coloured[static_cast<std::size_t>(y * w + x)] = at(x, y)[3] > 0;
    std::vector<int> fresh;
    // Two passes carry colour two pixels out. New pixels are marked after the scan, or colour
    // would run along the scan direction within one pass.
    for (int pass = 0; pass < 2; ++pass) {
        fresh.clear();
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                if (coloured[static_cast<std::size_t>(y * w + x)]) continue;
                int sum[3] = {0, 0, 0}, n = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h ||
                            !coloured[static_cast<std::size_t>(ny * w + nx)])
                            continue;
                        const std::uint8_t* q = at(nx, ny);
                        for (int c = 0; c < 3; ++c) sum[c] += q[c];
                        ++n;
                    }
                if (n == 0) continue;
                std::uint8_t* p = at(x, y);
                // Only the colour changes; alpha stays 0, so the shape looks no larger.
                for (int c = 0; c < 3; ++c) p[c] = static_cast<std::uint8_t>(sum[c] / n);
                fresh.push_back(y * w + x);
            }
        for (int i : fresh) coloured[static_cast<std::size_t>(i)] = 1;
    }
}

}  // namespace engine::shape
