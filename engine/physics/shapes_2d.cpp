// The concrete collider shapes.
#include <algorithm>
#include <cmath>

#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/edge_collider_2d.h"
#include "engine/physics/polygon_collider_2d.h"

namespace engine {

namespace {
Vector2 Scaled(Vector2 p, Vector2 scale) {
    return {p.x * scale.x, p.y * scale.y};
}
float RadiusScale(Vector2 scale) {
    return std::max(std::fabs(scale.x), std::fabs(scale.y));
}
}  // namespace

// ---- Circle ----

void CircleCollider2D::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void CircleCollider2D::BuildShapes(ShapeSink& sink, Vector2 scale) const {
    sink.AddCircle(Scaled(Offset(), scale), std::fabs(radius_) * RadiusScale(scale));
}

// ---- Box ----

void BoxCollider2D::SetSize(Vector2 size) {
    size_ = size;
    ShapeChanged();
}

void BoxCollider2D::BuildShapes(ShapeSink& sink, Vector2 scale) const {
    const Vector2 c = Scaled(Offset(), scale);
    const float hx = std::fabs(size_.x * scale.x) * 0.5f, hy = std::fabs(size_.y * scale.y) * 0.5f;
    const Vector2 corners[4] = {
        {c.x - hx, c.y - hy}, {c.x + hx, c.y - hy}, {c.x + hx, c.y + hy}, {c.x - hx, c.y + hy}};
    sink.AddConvex(corners);
}

// ---- Polygon ----

PolygonCollider2D::PolygonCollider2D() {
    // A unit square until paths are given, so a bare collider is still visible to physics.
    paths_.push_back({{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}});
}

PolygonCollider2D::PolygonCollider2D(const PolygonCollider2D& other)
    : Collider2D(other), paths_(other.paths_) {
    // A copy is usually a pooled hazard switched on in the middle of a run: its pieces and scratch
    // are made now, so that switching it on allocates nothing.
    MakePieces();
    scratch_.reserve(ConvexPieces::kMaxPieceVertices);
}

void PolygonCollider2D::MakePieces() const {
    pieces_.Clear();
    for (const auto& path : paths_) pieces_.AddPolygon(path);
    piecesStale_ = false;
}

void PolygonCollider2D::SetPathCount(int count) {
    paths_.resize(static_cast<std::size_t>(std::max(count, 0)));
    piecesStale_ = true;
    ShapeChanged();
}

std::span<const Vector2> PolygonCollider2D::GetPath(int index) const {
    if (index < 0 || index >= PathCount()) return {};
    return paths_[static_cast<std::size_t>(index)];
}

void PolygonCollider2D::SetPath(int index, std::span<const Vector2> points) {
    if (index < 0 || index >= PathCount()) return;
    paths_[static_cast<std::size_t>(index)].assign(points.begin(), points.end());
    piecesStale_ = true;
    ShapeChanged();
}

void PolygonCollider2D::SetPoints(std::span<const Vector2> points) {
    paths_.resize(1);
    SetPath(0, points);
}

void PolygonCollider2D::BuildShapes(ShapeSink& sink, Vector2 scale) const {
    if (piecesStale_) MakePieces();
    // A linear map keeps convex pieces convex, so the pieces are only scaled.
    const Vector2 offset = Offset();
    for (int i = 0; i < pieces_.Count(); ++i) {
        scratch_.clear();
        for (Vector2 p : pieces_.Piece(i)) scratch_.push_back(Scaled(p + offset, scale));
        sink.AddConvex(scratch_);
    }
}

// ---- Edge ----

EdgeCollider2D::EdgeCollider2D() : points_{{-0.5f, 0}, {0.5f, 0}} {}

void EdgeCollider2D::SetPoints(std::span<const Vector2> points) {
    points_.assign(points.begin(), points.end());
    ShapeChanged();
}

void EdgeCollider2D::SetEdgeRadius(float radius) {
    edgeRadius_ = std::max(radius, 0.0f);
    ShapeChanged();
}

void EdgeCollider2D::BuildShapes(ShapeSink& sink, Vector2 scale) const {
    const Vector2 offset = Offset();
    const float radius = edgeRadius_ * RadiusScale(scale);
    for (std::size_t i = 1; i < points_.size(); ++i)
        sink.AddSegment(Scaled(points_[i - 1] + offset, scale), Scaled(points_[i] + offset, scale), radius);
}

}  // namespace engine
