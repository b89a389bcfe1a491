#pragma once

#include "engine/render/draw_list.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class FontCache;

/// Turns a canvas's rectangles into the frame's triangles: canvas units (y up) to pixels (y down),
/// clipped to the innermost mask.
class UiPainter {
public:
    UiPainter(DrawList& list, FontCache* fonts, float pixelsPerUnit, float screenHeight)
        : list_(list), fonts_(fonts), scale_(pixelsPerUnit), height_(screenHeight) {}

    FontCache* Fonts() const { return fonts_; }
    /// Pixels per canvas unit.
    float PixelsPerUnit() const { return scale_; }
    /// Clip rectangle in canvas units, or nullptr for none.
    void SetClip(const Rect* clip) { clip_ = clip ? *clip : Rect{}, clipped_ = clip != nullptr; }

    /// A rectangle in local units; `uv` holds the texture coordinates at its lower-left (min) and
    /// upper-right (max) corners.
    void Quad(const Placement& m, const Rect& local, const Rect& uv, Color color, const Texture* texture);
    /// A convex polygon as a fan from its first point, in local units with a uv per point. Outside
    /// the clip it is dropped; it is not cut at the clip's edge.
    void Fan(const Placement& m, const Vector2* points, const Vector2* uvs, int count, Color color,
             const Texture* texture);

private:
    Vertex Make(Vector2 canvas, Vector2 uv, const std::uint8_t* rgba) const {
        return {
            canvas.x * scale_, height_ - canvas.y * scale_, rgba[0], rgba[1], rgba[2], rgba[3], uv.x, uv.y};
    }
    bool OutsideClip(Vector2 min, Vector2 max) const {
        return clipped_ &&
               (max.x < clip_.min.x || min.x > clip_.max.x || max.y < clip_.min.y || min.y > clip_.max.y);
    }

    DrawList& list_;
    FontCache* fonts_;
    float scale_, height_;
    Rect clip_;
    bool clipped_ = false;
};

/// Colour to vertex bytes without a library call.
void PackColor(Color c, std::uint8_t out[4]);

}  // namespace engine
