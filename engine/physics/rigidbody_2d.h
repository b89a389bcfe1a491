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

/// Where the transform of a moving body stands between physics steps.
enum class RigidbodyInterpolation2D {
    None,         ///< at the body's position after the last step
    Extrapolate,  ///< carried on by the body's velocity to the frame's time, for drawing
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
    /// With Extrapolate the transform, once the frame's Update is done, is where the velocity
    /// carries the body by the frame's time, which runs up to one physics step ahead of the
    /// last step; the body itself stays where the step left it.
    RigidbodyInterpolation2D Interpolation() const { return interpolation_; }
    void SetInterpolation(RigidbodyInterpolation2D interpolation) { interpolation_ = interpolation; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    BodyType type_ = BodyType::Dynamic;
    Vector2 velocity_;
    bool freezeRotation_ = false;
    RigidbodyInterpolation2D interpolation_ = RigidbodyInterpolation2D::None;
    int slot_ = -1;
};

}  // namespace engine
