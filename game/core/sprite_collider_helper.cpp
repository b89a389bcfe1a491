/*
 * Copies a sprite's physics outlines into a polygon collider, and scales a renderer's transform to
 * a given half-size. The two operations are independent and keep no state.
 */
#include "game/core/sprite_collider_helper.h"

#include "engine/core/transform.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"

namespace ZorvatGameplay {

void SpriteColliderHelper::UpdateShapeToSprite(engine::PolygonCollider2D* collider,
                                               const engine::Sprite* sprite) {
    if (!collider || !sprite) return;
    const auto& outlines = sprite->PhysicsShapes();
    // Set first so that each index passed to SetPath() below lies within the collider's path
    // count.
    collider->SetPathCount(static_cast<int>(outlines.size()));
    for (std::size_t k = 0; k < outlines.size(); ++k) collider->SetPath(static_cast<int>(k), outlines[k]);
}

void SpriteColliderHelper::AutoFit(engine::SpriteRenderer* renderer, engine::Vector2 screenSize,
                                   float multiplierScale) {
    if (!renderer || !renderer->GetSprite()) return;
    const engine::Vector2 bounds = renderer->GetSprite()->Size();
    // An empty sprite has no size to fit; dividing by it would give an infinite scale.
    if (!(bounds.x > 0 && bounds.y > 0)) return;
    // Halving the bounds matches them to the half-size: a sprite 4 by 2 units with a half-size of
    // (8, 5) and multiplier 1 gets scale (4, 5) and spans 16 by 10.
    renderer->GetTransform()->SetLocalScale({screenSize.x / (bounds.x / 2) * multiplierScale,
                                             screenSize.y / (bounds.y / 2) * multiplierScale, 0});
}

}  // namespace ZorvatGameplay
