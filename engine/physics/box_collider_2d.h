#pragma once

#include "engine/physics/collider_2d.h"

namespace engine {

/// An axis-aligned rectangle in its object's frame (it turns with the object).
class BoxCollider2D : public Collider2D {
public:
    /// Full width and height in the object's local units.
    Vector2 Size() const { return size_; }
    void SetSize(Vector2 size);

protected:
    void BuildShapes(ShapeSink& sink, Vector2 scale) const override;

private:
    Vector2 size_{1, 1};
};

}  // namespace engine
