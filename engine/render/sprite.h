#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace engine {

/// A rectangle of whole pixels inside a texture (x to the right, y down from the top row).
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
};

/// A picture cut from a texture: pivot, pixels per unit, nine-slice borders and physics outlines.
/// Sprite units have the pivot at the origin, x to the right and y up.
class Sprite {
public:
    Sprite() = default;
    Sprite(std::string name, std::shared_ptr<Texture> texture, PixelRect rect, float pixelsPerUnit,
           Vector2 pivot = {0.5f, 0.5f});

    /// False for the empty sprite that a failed load leaves: nothing is drawn.
    bool IsValid() const { return texture_ != nullptr && rect_.width > 0 && rect_.height > 0; }
    const std::string& Name() const { return name_; }
    const Texture* GetTexture() const { return texture_.get(); }
    const std::shared_ptr<Texture>& SharedTexture() const { return texture_; }
    PixelRect Rect() const { return rect_; }
    float PixelsPerUnit() const { return pixelsPerUnit_; }
    /// Pivot as a fraction of the rectangle, from its bottom-left corner.
    Vector2 Pivot() const { return pivot_; }
    /// Width and height in units.
    Vector2 Size() const;
    /// Bounds in sprite units: the bottom-left and top-right corners.
    Vector2 BoundsMin() const;
    Vector2 BoundsMax() const;

    /// Nine-slice borders in pixels: left, bottom, right, top.
    struct Border {
        float left = 0, bottom = 0, right = 0, top = 0;
    };
    Border Borders() const { return border_; }
    /// Nine-slice borders scaled by `scale` (pixels to drawn units) for a drawn size: borders
    /// that do not fit shrink together, so that the corners never overlap.
    Border FittedBorders(float scale, Vector2 size) const;
    void SetBorders(Border border) { border_ = border; }

    /// Closed counter-clockwise outlines in sprite units (the first point is not repeated);
    /// polygon colliders take one path per outline.
    const std::vector<std::vector<Vector2>>& PhysicsShapes() const { return shapes_; }
    void SetPhysicsShapes(std::vector<std::vector<Vector2>> shapes) { shapes_ = std::move(shapes); }

private:
    std::string name_;
    std::shared_ptr<Texture> texture_;
    PixelRect rect_;
    float pixelsPerUnit_ = 100;
    Vector2 pivot_{0.5f, 0.5f};
    Border border_;
    std::vector<std::vector<Vector2>> shapes_;
};

/// Loads the PNG picture at a resource path (with or without ".png") into a sprite of its own
/// texture, with its convex hull as physics outline. A path the resource store does not hold
/// is logged and gives an empty sprite.
std::shared_ptr<const Sprite> LoadSprite(std::string_view path, float pixelsPerUnit = 100,
                                         Vector2 pivot = {0.5f, 0.5f});

/// Lets ResourceStore::Load<const Sprite> serve pictures, and the factory's shapes under
/// "Shapes/<name>".
void RegisterSpriteLoader();

/// The convex hull (counter-clockwise, in sprite units) of the pixels of a sprite's rectangle
/// whose alpha reaches half; empty when none does.
std::vector<Vector2> OpaqueHull(const Texture& texture, PixelRect rect, float pixelsPerUnit, Vector2 pivot);

}  // namespace engine
