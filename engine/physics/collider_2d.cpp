/*
 * Keeps a collider and the current PhysicsWorld in agreement. Enabling registers the collider and
 * gives it a slot, disabling or destroying it takes it out, and in between the setters ask the
 * world for a rebuild. A slot of zero or more means that it is in the world, which is tested
 * before the world is asked for anything. WorldShapes needs no slot: it runs BuildShapes through a
 * sink that adds the object's turn and position.
 */
#include "engine/physics/collider_2d.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/transform.h"
#include "engine/physics/physics_world.h"

namespace engine {

namespace {

// Passes shapes on, turned by `rotation` degrees and moved by `position`.
class PlacedSink final : public ShapeSink {
public:
    PlacedSink(ShapeSink& out, Vector2 position, float rotation)
        : out_(out),
          position_(position),
          c_(std::cos(rotation * math::kDegToRad)),
          s_(std::sin(rotation * math::kDegToRad)) {}
    void AddCircle(Vector2 center, float radius) override { out_.AddCircle(Place(center), radius); }
    void AddConvex(std::span<const Vector2> corners) override {
        std::array<Vector2, 8> placed;
        const std::size_t n = std::min(corners.size(), placed.size());
        for (std::size_t i = 0; i < n; ++i) placed[i] = Place(corners[i]);
        out_.AddConvex(std::span<const Vector2>(placed.data(), n));
    }
    void AddSegment(Vector2 a, Vector2 b, float radius) override {
        out_.AddSegment(Place(a), Place(b), radius);
    }

private:
    // Turns first, then moves: with 90 degrees and position (5, 0), the point (1, 0) lands on (5,
    // 1).
    Vector2 Place(Vector2 p) const {
        return {position_.x + c_ * p.x - s_ * p.y, position_.y + s_ * p.x + c_ * p.y};
    }
    ShapeSink& out_;
    Vector2 position_;
    float c_, s_;
};

}  // namespace

// The slot is left at -1: a copy is not in the world until its own OnEnable registers it.
Collider2D::Collider2D(const Collider2D& other)
    : Component(other), isTrigger_(other.isTrigger_), offset_(other.offset_) {}

Collider2D::~Collider2D() {
    if (slot_ >= 0 && PhysicsWorld::Current()) PhysicsWorld::Current()->Unregister(this);
}

void Collider2D::SetIsTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    // A trigger that becomes solid (or back) ends its contacts and starts them anew.
    if (slot_ >= 0) PhysicsWorld::Current()->Rebuild(this, false);
}

void Collider2D::SetOffset(Vector2 offset) {
    offset_ = offset;
    ShapeChanged();
}

Rigidbody2D* Collider2D::AttachedRigidbody() const {
    return slot_ >= 0 ? PhysicsWorld::Current()->BodyOf(this) : nullptr;
}

void Collider2D::ShapeChanged() {
    if (slot_ >= 0) PhysicsWorld::Current()->Rebuild(this, true);
}

void Collider2D::WorldShapes(ShapeSink& sink) const {
    const Transform& t = *GetTransform();
    const Vector3 p = t.Position(), s = t.LossyScale();
    PlacedSink placed(sink, {p.x, p.y}, t.Rotation());
    BuildShapes(placed, {s.x, s.y});
}

void Collider2D::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->Register(this);
}

void Collider2D::OnDisable() {
    // The world resets the slots of its colliders when it is destroyed, so a slot here implies a
    // living world.
    if (slot_ >= 0) PhysicsWorld::Current()->Unregister(this);
}

}  // namespace engine
