#pragma once

#include <memory>

#include "engine/core/engine.h"

namespace engine {

class Collider2D;
class Rigidbody2D;

/// The 2D physics world (Box2D underneath), stepped in the engine's fixed steps. Before each
/// step it applies the transforms of bodies and colliders; after it, it writes the moving
/// bodies back to their transforms and delivers the contacts that began or ended to both
/// objects' behaviours, where changing colliders and objects is safe.
class PhysicsWorld final : public Subsystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The world of the running engine, or nullptr.
    static PhysicsWorld* Current() { return current_; }

    void FixedStep(float dt) override;
    /// Places the transforms of extrapolated bodies at the frame's time.
    void AfterUpdate() override;
    /// Applies moved, turned and scaled transforms to the world (done before every step).
    void SyncTransforms();

    /// Colliders and bodies in the world; for diagnostics and benchmarks.
    int ColliderCount() const;
    int BodyCount() const;
    /// Collider pairs that touch as the behaviours were last told.
    int TouchingPairCount() const;

private:
    friend class Collider2D;
    friend class Rigidbody2D;
    struct Impl;

    void Register(Collider2D* collider);
    void Unregister(Collider2D* collider);
    void Rebuild(Collider2D* collider, bool keepContacts);
    void Register(Rigidbody2D* body);
    void Unregister(Rigidbody2D* body);
    void ApplyType(Rigidbody2D* body);
    void ApplyVelocity(Rigidbody2D* body);
    Vector2 ReadVelocity(const Rigidbody2D* body) const;
    Vector2 ReadPosition(const Rigidbody2D* body) const;
    Rigidbody2D* BodyOf(const Collider2D* collider) const;

    std::unique_ptr<Impl> impl_;
    static inline PhysicsWorld* current_ = nullptr;
};

}  // namespace engine
