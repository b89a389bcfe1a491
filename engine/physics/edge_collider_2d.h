#pragma once

#include <span>
#include <vector>

#include "engine/physics/collider_2d.h"

namespace engine {

/// An open line through its points, thickened by an edge radius on every side.
class EdgeCollider2D : public Collider2D {
public:
    EdgeCollider2D();

    std::span<const Vector2> Points() const { return points_; }
    void SetPoints(std::span<const Vector2> points);
    /// Thickness on each side of the line, in the object's local units.
    float EdgeRadius() const { return edgeRadius_; }
    void SetEdgeRadius(float radius);

protected:
    void BuildShapes(ShapeSink& sink, Vector2 scale) const override;

private:
    std::vector<Vector2> points_;
    float edgeRadius_ = 0;
};

}  // namespace engine
