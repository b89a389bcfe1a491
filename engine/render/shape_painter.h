#pragma once

#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/sprite.h"

namespace engine::shape {

/// Signed distance in units from a point in sprite units to a shape's edge (negative inside).
using Distance = std::function<float(Vector2)>;

float Circle(Vector2 p, Vector2 centre, float radius);
float Box(Vector2 p, Vector2 centre, Vector2 half, float cornerRadius = 0);
float Segment(Vector2 p, Vector2 a, Vector2 b, float radius);
float Ellipse(Vector2 p, Vector2 centre, Vector2 radii);
float Polygon(Vector2 p, const std::vector<Vector2>& points);
inline float Union(float a, float b) {
    return a < b ? a : b;
}
inline float Subtract(float a, float b) {
    return a > -b ? a : -b;
}
inline float Intersect(float a, float b) {
    return a > b ? a : b;
}

/// Points of a regular polygon (counter-clockwise from `startDegrees`).
std::vector<Vector2> RegularPolygon(Vector2 centre, float radius, int sides, float startDegrees = 0);
/// Mirrors points across the y axis and restores counter-clockwise order.
std::vector<Vector2> MirrorX(const std::vector<Vector2>& points);

/// Paints antialiased shapes into a sprite's rectangle of a texture, one layer over another.
class Painter {
public:
    Painter(Texture& texture, PixelRect rect, float pixelsPerUnit, Vector2 pivot);
    /// Covers the shape with `color`; the edge pixel gets partial coverage.
    void Fill(const Distance& distance, Color color);

private:
    Texture& texture_;
    PixelRect rect_;
    float ppu_;
    Vector2 pivot_;
};

/// Gives transparent pixels in and around `rect` the colour of their nearest painted neighbours,
/// so that linear filtering at a picture's edge blends towards its own colours, not black.
void BleedColour(Texture& texture, PixelRect rect);

}  // namespace engine::shape
