#pragma once

#include "engine/physics/collider_2d.h"

namespace engine {

/// A disc; its radius scales with the larger of the object's x and y scale.
class CircleCollider2D : public Collider2D {
public:
    float Radius() const { return radius_; }
    void SetRadius(float radius);

protected:
    void BuildShapes(ShapeSink& sink, Vector2 scale) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
