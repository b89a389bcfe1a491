#include "engine/physics/collider_2d.h"

#include "engine/physics/physics_world.h"

namespace engine {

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

void Collider2D::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->Register(this);
}

void Collider2D::OnDisable() {
    if (slot_ >= 0) PhysicsWorld::Current()->Unregister(this);
}

}  // namespace engine
