#pragma once

#include <span>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class GameObject;
class PhysicsWorld;
class Rigidbody2D;

/// Receives a collider's shapes in its object's frame, already scaled.
class ShapeSink {
public:
    virtual void AddCircle(Vector2 center, float radius) = 0;
    /// A convex polygon of at most eight corners, either winding.
    virtual void AddConvex(std::span<const Vector2> corners) = 0;
    /// A segment thickened by `radius` on every side (0: a thin two-sided line).
    virtual void AddSegment(Vector2 a, Vector2 b, float radius) = 0;

protected:
    ~ShapeSink() = default;
};

/// A 2D collision shape on a game object: solid or a trigger. It rides the Rigidbody2D of its
/// object, or else follows its transform as a static shape. Enabled and active colliders take
/// part in contacts, which their objects' behaviours receive after the physics step.
class Collider2D : public Component {
public:
    Collider2D() = default;
    Collider2D(const Collider2D& other);
    ~Collider2D() override;

    /// Triggers report overlaps and never push; solid colliders stop dynamic bodies.
    bool IsTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    /// Shift of the shape from the object's origin, in the object's local units.
    Vector2 Offset() const { return offset_; }
    void SetOffset(Vector2 offset);
    /// The body the collider rides, or nullptr for a static collider.
    Rigidbody2D* AttachedRigidbody() const;
    /// The collider is in the physics world (enabled, on an active object, with a world).
    bool IsSimulated() const { return slot_ >= 0; }
    /// Describes the shape in world units where the physics world places it: scaled by the
    /// object's world scale, turned and moved to its world pose. For tools that look at a scene.
    void WorldShapes(ShapeSink& sink) const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    /// Describes the shape at the given scale (the object's world scale).
    virtual void BuildShapes(ShapeSink& sink, Vector2 scale) const = 0;
    /// The shape changed: it is rebuilt before the next step, keeping its contacts.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    bool isTrigger_ = false;
    Vector2 offset_;
    int slot_ = -1;  // index in the world while simulated
};

}  // namespace engine
