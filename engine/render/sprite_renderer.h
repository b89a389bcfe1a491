#pragma once

#include <memory>

#include "engine/core/math.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

/// How a sprite fills its renderer's drawn size.
enum class SpriteDrawMode {
    Simple,  // the sprite at its own size; the drawn size is ignored
    Sliced,  // nine-slice: corners keep their size, edges and centre stretch to the drawn size
    Tiled,   // like Sliced, but the centre repeats at the sprite's own scale
};

/// Draws a sprite at its object's transform, tinted by a colour.
class SpriteRenderer : public Renderer {
public:
    const std::shared_ptr<const Sprite>& GetSprite() const { return sprite_; }
    /// Sets the sprite; the drawn size follows the sprite's size until it is set explicitly.
    void SetSprite(std::shared_ptr<const Sprite> sprite);

    Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    /// Drawn size in world units, used by sliced and tiled sprites.
    Vector2 Size() const { return size_; }
    void SetSize(Vector2 size) {
        size_ = size;
        sizeSet_ = true;
    }
    SpriteDrawMode DrawMode() const { return drawMode_; }
    void SetDrawMode(SpriteDrawMode mode) { drawMode_ = mode; }
    /// Mirrors the sprite horizontally about its pivot.
    bool FlipX() const { return flipX_; }
    void SetFlipX(bool flip) { flipX_ = flip; }

    /// This renderer's own material instance.
    Material& GetMaterial() { return material_; }
    const Material& GetMaterial() const { return material_; }

    void Emit(DrawContext& context) const override;

private:
    std::shared_ptr<const Sprite> sprite_;
    Color color_ = Color::White();
    Vector2 size_{1, 1};
    bool sizeSet_ = false;
    SpriteDrawMode drawMode_ = SpriteDrawMode::Simple;
    bool flipX_ = false;
    Material material_;
};

}  // namespace engine
