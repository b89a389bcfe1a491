#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

/// Position, rotation about z (degrees, counter-clockwise) and scale of an object,
/// relative to its parent. Every game object has exactly one.
class Transform : public Component {
public:
    Transform() = default;
    Transform(const Transform& other) = default;

    Vector3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) { localPosition_ = p; ++version_; }
    float LocalRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees) { localRotation_ = degrees; ++version_; }
    Vector3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) { localScale_ = s; ++version_; }

    /// World position, rotation and (lossy) scale, composed through the parents.
    Vector3 Position() const;
    void SetPosition(Vector3 world);
    float Rotation() const;
    void SetRotation(float worldDegrees);
    Vector3 LossyScale() const;

    /// Maps a point from this transform's local space to world space, and back.
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    Transform* Parent() const;
    /// Moves the object under `parent` (nullptr: a root of its scene). With `worldPositionStays`
    /// the world placement is kept; otherwise the local values are.
    void SetParent(Transform* parent, bool worldPositionStays = false);
    int ChildCount() const;
    Transform* GetChild(int index) const;

    /// Bumped by every local change; observers compare it to see movement.
    std::uint32_t Version() const { return version_; }

private:
    Vector3 localPosition_;
    float localRotation_ = 0;
    Vector3 localScale_{1, 1, 1};
    std::uint32_t version_ = 0;
};

}  // namespace engine
