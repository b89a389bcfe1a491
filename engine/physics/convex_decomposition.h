#pragma once

#include <span>
#include <vector>

#include "engine/core/math.h"

namespace engine {

/// Convex pieces of one or more simple polygons, each with at most `kMaxPieceVertices` corners.
class ConvexPieces {
public:
    static constexpr int kMaxPieceVertices = 8;

    /// Forgets every piece; keeps the storage.
    void Clear();
    /// Splits a simple polygon (either winding, no holes) and appends its pieces. Repeated and
    /// collinear points are dropped; a path with no area adds nothing.
    void AddPolygon(std::span<const Vector2> path);

    int Count() const { return static_cast<int>(starts_.size()); }
    /// Corners of piece `index`, counter-clockwise.
    std::span<const Vector2> Piece(int index) const;

private:
    void Emit(const std::vector<int>& polygon);

    std::vector<Vector2> vertices_;
    std::vector<int> starts_;
    // Scratch kept between calls.
    std::vector<Vector2> ring_;
    std::vector<int> order_;
    std::vector<std::vector<int>> polygons_;
};

}  // namespace engine
