#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/physics/edge_collider_2d.h"

namespace ZorvatGameplay {

/// The wall that keeps the avatar inside the visible area: a closed outline 1 % of the screen's
/// size outside each edge, 0.6 world units thick on each side of its line. Built at start and
/// again whenever the gameplay camera's view changes size. Its object stays at the world origin.
class ScreenCollider : public engine::Behaviour {
public:
    ScreenCollider() = default;
    ScreenCollider(const ScreenCollider& other) : Behaviour(other) {}

    /// The outline; made on the object when it has none.
    engine::Ref<engine::EdgeCollider2D> Collider;

    static constexpr float kEdgeRadius = 0.6f;

    void Start() override;
    void LateUpdate() override;
    /// Places the outline on the gameplay camera's current view.
    void Rebuild();

private:
    int width = 0, height = 0;
    float orthographicSize = 0;
};

}  // namespace ZorvatGameplay
