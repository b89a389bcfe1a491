#include "content/hazards/hazard_parts.h"

#include "engine/core/game_object.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/render/sprite_factory.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/sprite_collider_helper.h"

namespace content {

engine::SpriteRenderer* AddShapePart(engine::GameObject* parent, std::string name, std::string_view shape) {
    engine::GameObject* part = engine::GameObject::Create(std::move(name), parent->GetTransform());
    auto* sprite = part->AddComponent<engine::SpriteRenderer>();
    sprite->SetSprite(engine::SpriteFactory::Shared().Get(shape));
    return sprite;
}

engine::PolygonCollider2D* AddTrapPart(engine::GameObject* parent, std::string name, std::string_view shape) {
    engine::SpriteRenderer* sprite = AddShapePart(parent, std::move(name), shape);
    engine::GameObject* part = sprite->GetGameObject();
    part->SetTag(std::string(kTrapTag));
    auto* collider = part->AddComponent<engine::PolygonCollider2D>();
    collider->SetIsTrigger(true);
    ZorvatGameplay::SpriteColliderHelper::UpdateShapeToSprite(collider, sprite->GetSprite().get());
    return collider;
}

}  // namespace content
