#pragma once

#include <string>
#include <string_view>

#include "content/hazards/hazard_parts.h"
#include "engine/core/game_object.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/hazards/note_circle_gameplay.h"

namespace content {

/// The template of a circle or a ring: a harmless "Warning" part and a harmful "Attack" part,
/// both drawn with the factory shape `shape`.
template <class Circle>
engine::GameObject* BuildCircleTemplate(std::string name, std::string_view shape) {
    engine::GameObject* root = engine::GameObject::CreateTemplate(std::move(name));
    engine::SpriteRenderer* warning = AddShapePart(root, "Warning", shape);
    engine::PolygonCollider2D* attack = AddTrapPart(root, "Attack", shape);
    auto* circle = root->AddComponent<Circle>();
    circle->WarningTransform = warning->GetTransform();
    circle->WarningSprite = warning;
    circle->AttackTransform = attack->GetTransform();
    circle->AttackSprite = attack->template GetComponent<engine::SpriteRenderer>();
    return root;
}

}  // namespace content
