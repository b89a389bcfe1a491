/*
 * Keeps a body's settings in its own fields and, while slot_ is 0 or more, forwards changes to the
 * physics world and reads velocity and position from it.
 */
#include "engine/physics/rigidbody_2d.h"

#include "engine/core/transform.h"
#include "engine/physics/physics_world.h"

namespace engine {

// slot_ is not copied and starts at -1, so the copy is not registered through the original's slot.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& other)
    : Component(other),
      type_(other.type_),
      velocity_(other.velocity_),
      freezeRotation_(other.freezeRotation_),
      interpolation_(other.interpolation_) {}

Rigidbody2D::~Rigidbody2D() {
    if (slot_ >= 0 && PhysicsWorld::Current()) PhysicsWorld::Current()->Unregister(this);
}

void Rigidbody2D::SetType(BodyType type) {
    if (type_ == type) return;
    type_ = type;
    if (slot_ >= 0) PhysicsWorld::Current()->ApplyType(this);
}

Vector2 Rigidbody2D::Velocity() const {
    return slot_ >= 0 ? PhysicsWorld::Current()->ReadVelocity(this) : velocity_;
}

void Rigidbody2D::SetVelocity(Vector2 velocity) {
    // No early return for an equal value, as the world's live velocity can differ from velocity_.
    velocity_ = velocity;
    if (slot_ >= 0) PhysicsWorld::Current()->ApplyVelocity(this);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    if (freezeRotation_ == freeze) return;
    freezeRotation_ = freeze;
    if (slot_ >= 0) PhysicsWorld::Current()->ApplyType(this);
}

Vector2 Rigidbody2D::Position() const {
    if (slot_ >= 0) return PhysicsWorld::Current()->ReadPosition(this);
    // Without a slot the transform answers, or zero if there is none.
    return GetTransform() ? GetTransform()->Position().XY() : Vector2{};
}

void Rigidbody2D::OnEnable() {
    // With no world, nothing is registered and setters only store.
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->Register(this);
}

void Rigidbody2D::OnDisable() {
    if (slot_ >= 0) PhysicsWorld::Current()->Unregister(this);
}

}  // namespace engine
