#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

/// How a body moves.
enum class BodyType {
    Dynamic,    ///< moved by its velocity and stopped by solid colliders
    Kinematic,  ///< moved by its velocity, never pushed; meets triggers and dynamic bodies only
    Static,     ///< does not move on its own
};

/// A 2D physics body on a game object; the object's colliders ride it. There is no gravity:
/// a dynamic body moves only as its velocity says. After each step the body's position and
/// rotation are written to its transform; moving the transform by hand teleports the body.
class Rigidbody2D : public Component {
public:
    Rigidbody2D() = default;
    Rigidbody2D(const Rigidbody2D& other);
    ~Rigidbody2D() override;

    BodyType Type() const { return type_; }
    void SetType(BodyType type);
    /// Linear velocity in world units per second.
    Vector2 Velocity() const;
    void SetVelocity(Vector2 velocity);
    /// A body with frozen rotation never turns from contacts.
    bool FreezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool freeze);
    /// World position of the body as the physics world holds it.
    Vector2 Position() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    BodyType type_ = BodyType::Dynamic;
    Vector2 velocity_;
    bool freezeRotation_ = false;
    int slot_ = -1;
};

}  // namespace engine
