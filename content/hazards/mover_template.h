#pragma once

#include <string>
#include <string_view>

#include "content/hazards/hazard_parts.h"
#include "engine/core/game_object.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/hazards/note_mover_gameplay.h"

namespace content {

/// The template of a mover: a root carrying the kind's component and one harmful "Attack" part
/// drawn with the factory shape `shape`.
template <class Mover>
engine::GameObject* BuildMoverTemplate(std::string name, std::string_view shape) {
    engine::GameObject* root = engine::GameObject::CreateTemplate(std::move(name));
    engine::PolygonCollider2D* collider = AddTrapPart(root, "Attack", shape);
    auto* mover = root->AddComponent<Mover>();
    mover->AttackTransform = collider->GetTransform();
    mover->AttackSprite = collider->template GetComponent<engine::SpriteRenderer>();
    mover->AttackCollider = collider;
    return root;
}

}  // namespace content
