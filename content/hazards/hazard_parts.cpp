/*
 * Builds the child objects that hazard templates are assembled from, in layers. A plain shape part
 * only draws; a trap part adds the tag and a trigger collider to it; a sized trap part also draws
 * sliced and carries a follower that ties the collider to the renderer. The builders return the
 * component a caller is most likely to need next, and its siblings are reached through the shared
 * game object.
 */
#include "content/hazards/hazard_parts.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_factory.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/sprite_collider_helper.h"
#include "game/hazards/drawn_size_collider.h"

namespace content {

engine::SpriteRenderer* AddShapePart(engine::GameObject* parent, std::string name, std::string_view shape) {
    engine::GameObject* part = engine::GameObject::Create(std::move(name), parent->GetTransform());
    auto* sprite = part->AddComponent<engine::SpriteRenderer>();
    sprite->SetSprite(engine::SpriteFactory::Shared().Get(shape));
    return sprite;
}

// The collider is fitted once, from the sprite AddShapePart has just set. Swapping the sprite
// later does not refit it here, so a caller that does so must update the outline itself.
engine::PolygonCollider2D* AddTrapPart(engine::GameObject* parent, std::string name, std::string_view shape) {
    engine::SpriteRenderer* sprite = AddShapePart(parent, std::move(name), shape);
    engine::GameObject* part = sprite->GetGameObject();
    part->SetTag(std::string(kTrapTag));
    auto* collider = part->AddComponent<engine::PolygonCollider2D>();
    collider->SetIsTrigger(true);
    ZorvatGameplay::SpriteColliderHelper::UpdateShapeToSprite(collider, sprite->GetSprite().get());
    return collider;
}

engine::PolygonCollider2D* AddSizedTrapPart(engine::GameObject* parent, std::string name,
                                            std::shared_ptr<const engine::Sprite> sprite) {
    engine::GameObject* part = engine::GameObject::Create(std::move(name), parent->GetTransform());
    auto* renderer = part->AddComponent<engine::SpriteRenderer>();
    // The pointer is copied, not moved, because the collider below still reads the same sprite.
    renderer->SetSprite(sprite);
    renderer->SetDrawMode(engine::SpriteDrawMode::Sliced);
    part->SetTag(std::string(kTrapTag));
    auto* collider = part->AddComponent<engine::PolygonCollider2D>();
    collider->SetIsTrigger(true);
    ZorvatGameplay::SpriteColliderHelper::UpdateShapeToSprite(collider, sprite.get());
    auto* follower = part->AddComponent<ZorvatGameplay::DrawnSizeCollider>();
    follower->Sprite = renderer;
    follower->Collider = collider;
    // Comes last, when the follower knows both components and the collider already has its paths.
    follower->TakeOutline();
    return collider;
}

// Makes a new sprite on every call, sharing only the texture with the factory's shape, which stays
// unchanged for its other users. Callers that need the result twice should keep it.
std::shared_ptr<const engine::Sprite> PivotedShape(std::string_view shape, engine::Vector2 pivot) {
    const std::shared_ptr<const engine::Sprite> source = engine::SpriteFactory::Shared().Get(shape);
    auto sprite = std::make_shared<engine::Sprite>(source->Name(), source->SharedTexture(), source->Rect(),
                                                   source->PixelsPerUnit(), pivot);
    // The constructor is not given the borders, so they are carried over by hand; sliced drawing
    // depends on them.
    sprite->SetBorders(source->Borders());
    // Outlines are measured from the pivot.
    const engine::Vector2 shift = sprite->BoundsMin() - source->BoundsMin();
    // For a source one unit wide with a centred pivot, moving the pivot to {0, 0.5} takes the left
    // bound from -0.5 to 0. The shift is then {0.5, 0}, and an outline point at x = -0.5 lands on
    // 0, still on the drawn edge.
    std::vector<std::vector<engine::Vector2>> outlines = source->PhysicsShapes();
    for (auto& outline : outlines)
        for (engine::Vector2& p : outline) p = p + shift;
    sprite->SetPhysicsShapes(std::move(outlines));
    return sprite;
}

}  // namespace content
