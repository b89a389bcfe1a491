/*
 * Converts points, positions, rotations and scales between an object's own space and the world by
 * recursing through the parents on each call. Nothing is cached, so a parent's move shows in its
 * children at once, though their Version does not change. The world setters work out a local value
 * and store it through SetLocalPosition or SetLocalRotation, which bump the version.
 */
#include "engine/core/transform.h"

namespace engine {

// Scale comes first, then rotation, then the offset; the parent then does the same to the result.
Vector3 Transform::TransformPoint(Vector3 local) const {
    const Vector2 rotated = math::Rotate({local.x * localScale_.x, local.y * localScale_.y}, localRotation_);
    const Vector3 inParent{rotated.x + localPosition_.x, rotated.y + localPosition_.y,
                           local.z * localScale_.z + localPosition_.z};
    const Transform* parent = Parent();
    return parent ? parent->TransformPoint(inParent) : inParent;
}

// Undoes TransformPoint in reverse order: the parents first, then offset, rotation and scale.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Transform* parent = Parent();
    const Vector3 inParent = parent ? parent->InverseTransformPoint(world) : world;
    const Vector2 unrotated =
        math::Rotate({inParent.x - localPosition_.x, inParent.y - localPosition_.y}, -localRotation_);
    // An axis scaled to 0 has lost its coordinate, so it reads as 0 instead of infinity or NaN.
    auto divide = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    return {divide(unrotated.x, localScale_.x), divide(unrotated.y, localScale_.y),
            divide(inParent.z - localPosition_.z, localScale_.z)};
}

Vector3 Transform::Position() const {
    const Transform* parent = Parent();
    return parent ? parent->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 world) {
    const Transform* parent = Parent();
    SetLocalPosition(parent ? parent->InverseTransformPoint(world) : world);
}

float Transform::Rotation() const {
    const Transform* parent = Parent();
    return parent ? parent->Rotation() + localRotation_ : localRotation_;
}

// With the parent at 30 degrees, a world angle of 90 is stored as 60.
void Transform::SetRotation(float worldDegrees) {
    const Transform* parent = Parent();
    SetLocalRotation(parent ? worldDegrees - parent->Rotation() : worldDegrees);
}

Vector3 Transform::LossyScale() const {
    const Transform* parent = Parent();
    if (!parent) return localScale_;
    const Vector3 p = parent->LossyScale();
    return {p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z};
}

}  // namespace engine
