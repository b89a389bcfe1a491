/*
 * Splits a simple polygon into convex pieces of limited size. AddPolygon cleans the outline, turns
 * it counter-clockwise, and emits it whole if it is already convex and small enough; otherwise it
 * cuts triangles off and merges neighbours again. The work is done on indices into the cleaned
 * ring, and Emit copies the corners out at the end. The corner tests rely on the counter-clockwise
 * order, so the turning has to come before them.
 */
#include "engine/physics/convex_decomposition.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Twice the signed area of the triangle, positive for a left turn: (0,0), (1,0), (0,1) gives 1.
float Cross(Vector2 o, Vector2 a, Vector2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Signed area tolerance for a corner, relative to the size of the polygon.
float CornerTolerance(std::span<const Vector2> ring) {
    // The largest absolute coordinate, measured from the origin: 10 gives a tolerance of 1e-4. The
    // floor below keeps the tolerance above zero for tiny outlines.
    float extent = 0;
    for (Vector2 p : ring) extent = std::max({extent, std::fabs(p.x), std::fabs(p.y)});
    return 1e-6f * std::max(extent * extent, 1e-6f);
}

// Points on the triangle's sides count as inside: clipping there would pinch the rest.
bool InsideTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c, float tolerance) {
    return Cross(a, b, p) >= -tolerance && Cross(b, c, p) >= -tolerance && Cross(c, a, p) >= -tolerance;
}

bool IsConvex(const std::vector<Vector2>& ring, const std::vector<int>& polygon, float tolerance) {
    const std::size_t n = polygon.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Vector2 a = ring[polygon[(i + n - 1) % n]], b = ring[polygon[i]],
                      c = ring[polygon[(i + 1) % n]];
        if (Cross(a, b, c) < -tolerance) return false;
    }
    return true;
}

// Joins q into p across the edge a->b of p (b->a of q); empty when they share no edge.
bool TryMerge(const std::vector<Vector2>& ring, const std::vector<int>& p, const std::vector<int>& q,
              float tolerance, std::vector<int>& merged) {
    const std::size_t np = p.size(), nq = q.size();
    // The two corners of the shared edge count once: two triangles make 4 corners, while 8 and 3
    // would make 9 and are refused.
    if (np + nq - 2 > static_cast<std::size_t>(ConvexPieces::kMaxPieceVertices)) return false;
    for (std::size_t i = 0; i < np; ++i) {
        const int a = p[i], b = p[(i + 1) % np];
        for (std::size_t j = 0; j < nq; ++j) {
            // Both pieces run counter-clockwise, so they pass along a shared edge in opposite
            // directions.
            if (q[j] != b || q[(j + 1) % nq] != a) continue;
            merged.clear();
            // For p = {0,1,2} and q = {0,2,3} the shared edge is 2->0: p gives 0, 1, 2 and q adds
            // 3.
            for (std::size_t k = 0; k < np; ++k) merged.push_back(p[(i + 1 + k) % np]);  // b ... a
            for (std::size_t k = 2; k < nq; ++k) merged.push_back(q[(j + k) % nq]);      // after a, before b
            return IsConvex(ring, merged, tolerance);
        }
    }
    return false;
}

}  // namespace

void ConvexPieces::Clear() {
    vertices_.clear();
    starts_.clear();
}

// The index must lie below Count(); it is not checked. A piece ends where the next one starts, and
// the last at the end of the vertices. The span holds until the next AddPolygon or Clear.
std::span<const Vector2> ConvexPieces::Piece(int index) const {
    const auto i = static_cast<std::size_t>(index);
    const std::size_t begin = static_cast<std::size_t>(starts_[i]);
    const std::size_t end =
        i + 1 < starts_.size() ? static_cast<std::size_t>(starts_[i + 1]) : vertices_.size();
    return {vertices_.data() + begin, end - begin};
}

void ConvexPieces::Emit(const std::vector<int>& polygon) {
    starts_.push_back(static_cast<int>(vertices_.size()));
    for (int index : polygon) vertices_.push_back(ring_[static_cast<std::size_t>(index)]);
}

void ConvexPieces::AddPolygon(std::span<const Vector2> path) {
    // Clean ring: no repeated points, no closing copy of the first point.
    ring_.clear();
    for (Vector2 p : path) {
        // One bad point drops the whole path; pieces of earlier paths stay, since nothing has been
        // emitted yet.
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
        if (!ring_.empty() && math::Distance(ring_.back(), p) <= 1e-6f) continue;
        ring_.push_back(p);
    }
    while (ring_.size() > 1 && math::Distance(ring_.front(), ring_.back()) <= 1e-6f) ring_.pop_back();
    if (ring_.size() < 3) return;

    const float tolerance = CornerTolerance(ring_);
    // Twice the signed area by the shoelace sum: 2 for a counter-clockwise unit square, -2 for a
    // clockwise one.
    float area2 = 0;
    for (std::size_t i = 0; i < ring_.size(); ++i) {
        const Vector2 a = ring_[i], b = ring_[(i + 1) % ring_.size()];
        area2 += a.x * b.y - b.x * a.y;
    }
    if (std::fabs(area2) <= tolerance) return;
    if (area2 < 0) std::reverse(ring_.begin(), ring_.end());

    // Collinear corners add nothing and confuse ear tests.
    for (std::size_t i = 0; ring_.size() >= 3 && i < ring_.size();) {
        const std::size_t n = ring_.size();
        if (std::fabs(Cross(ring_[(i + n - 1) % n], ring_[i], ring_[(i + 1) % n])) <= tolerance) {
            // The next corner has moved into place i, so i stays.
            ring_.erase(ring_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    if (ring_.size() < 3) return;

    order_.resize(ring_.size());
    for (std::size_t i = 0; i < order_.size(); ++i) order_[i] = static_cast<int>(i);
    if (order_.size() <= static_cast<std::size_t>(kMaxPieceVertices) && IsConvex(ring_, order_, tolerance)) {
        Emit(order_);
        return;
    }

    // Ear clipping into triangles.
    polygons_.clear();
    std::vector<int>& remaining = order_;
    // `misses` counts the corners refused since the last cut.
    std::size_t i = 0, misses = 0;
    while (remaining.size() > 3) {
        const std::size_t n = remaining.size();
        i %= n;
        const int ia = remaining[(i + n - 1) % n], ib = remaining[i], ic = remaining[(i + 1) % n];
        const Vector2 a = ring_[static_cast<std::size_t>(ia)], b = ring_[static_cast<std::size_t>(ib)],
                      c = ring_[static_cast<std::size_t>(ic)];
        const float corner = Cross(a, b, c);
        // An ear is a convex corner whose triangle holds no other remaining corner, so cutting it
        // off leaves a simple outline.
        bool ear = corner > tolerance;
        // After a whole round without an ear (a self-touching or sloppy outline) any convex
        // corner is taken, so that the loop always ends.
        const bool relaxed = misses >= n;
        for (std::size_t k = 0; ear && !relaxed && k < n; ++k) {
            const int other = remaining[k];
            if (other == ia || other == ib || other == ic) continue;
            if (InsideTriangle(ring_[static_cast<std::size_t>(other)], a, b, c, tolerance)) ear = false;
        }
        // With 5 corners left, misses 0 to 4 want a true ear, 5 to 9 take any convex corner, and
        // at 10 the corner goes whatever its shape. A corner without area leaves no triangle
        // behind.
        if (ear || (relaxed && misses >= 2 * n)) {
            if (corner > tolerance) polygons_.push_back({ia, ib, ic});
            remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(i));
            // Steps back to the previous corner, which has a new neighbour and may now be an ear.
            i = i == 0 ? 0 : i - 1;
            misses = 0;
        } else {
            i = i + 1;
            ++misses;
        }
    }
    if (Cross(ring_[static_cast<std::size_t>(remaining[0])], ring_[static_cast<std::size_t>(remaining[1])],
              ring_[static_cast<std::size_t>(remaining[2])]) > tolerance)
        polygons_.push_back({remaining[0], remaining[1], remaining[2]});

    // Greedy merge of neighbouring pieces while the union stays convex and small.
    std::vector<int> merged;
    // Starts over after a merge, as the grown piece may now fit one that was refused before. Each
    // merge removes a piece, so this ends. The L (0,0), (2,0), (2,1), (1,1), (1,2), (0,2) is cut
    // into four triangles and ends as two pieces of four corners.
    for (bool changed = true; changed;) {
        changed = false;
        for (std::size_t p = 0; p < polygons_.size() && !changed; ++p) {
            for (std::size_t q = p + 1; q < polygons_.size(); ++q) {
                if (!TryMerge(ring_, polygons_[p], polygons_[q], tolerance, merged)) continue;
                polygons_[p] = merged;
                // q lies after p, so erasing it leaves p in place.
                polygons_.erase(polygons_.begin() + static_cast<std::ptrdiff_t>(q));
                changed = true;
                break;
            }
        }
    }
    for (const auto& polygon : polygons_) Emit(polygon);
}

}  // namespace engine
