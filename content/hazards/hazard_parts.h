#pragma once

// Pieces every hazard template is made of.

#include <string>
#include <string_view>

namespace engine {
class GameObject;
class PolygonCollider2D;
class SpriteRenderer;
}  // namespace engine

namespace content {

/// Tag of the parts that hurt the avatar.
inline constexpr std::string_view kTrapTag = "Trap";

/// A child of `parent` drawn with the factory shape `shape`.
engine::SpriteRenderer* AddShapePart(engine::GameObject* parent, std::string name, std::string_view shape);
/// A harmful part: a factory shape tagged "Trap" with a trigger collider of the shape's outline.
engine::PolygonCollider2D* AddTrapPart(engine::GameObject* parent, std::string name, std::string_view shape);

}  // namespace content
