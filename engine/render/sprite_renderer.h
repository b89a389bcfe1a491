#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

/// Draws a sprite at its object's transform, tinted by a colour.
class SpriteRenderer : public Component {
public:
    Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    /// Drawn size in world units, used by sliced and tiled sprites.
    Vector2 Size() const { return size_; }
    void SetSize(Vector2 size) { size_ = size; }

private:
    Color color_ = Color::White();
    Vector2 size_{1, 1};
};

}  // namespace engine
