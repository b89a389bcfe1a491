#pragma once

#include <span>
#include <vector>

#include "engine/physics/collider_2d.h"
#include "engine/physics/convex_decomposition.h"

namespace engine {

/// One or more closed outlines (simple polygons, any winding, convex or not).
class PolygonCollider2D : public Collider2D {
public:
    PolygonCollider2D();
    PolygonCollider2D(const PolygonCollider2D& other);

    int PathCount() const { return static_cast<int>(paths_.size()); }
    /// Sets the number of paths; new paths are empty.
    void SetPathCount(int count);
    /// Points of path `index`; empty when out of range.
    std::span<const Vector2> GetPath(int index) const;
    void SetPath(int index, std::span<const Vector2> points);
    /// Replaces every path with this one.
    void SetPoints(std::span<const Vector2> points);

protected:
    void BuildShapes(ShapeSink& sink, Vector2 scale) const override;

private:
    void MakePieces() const;

    std::vector<std::vector<Vector2>> paths_;
    // Convex pieces in local units, remade when the paths change.
    mutable ConvexPieces pieces_;
    mutable bool piecesStale_ = true;
    mutable std::vector<Vector2> scratch_;
};

}  // namespace engine
