#pragma once

// Pieces every hazard template is made of.

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace engine {
class GameObject;
class PolygonCollider2D;
class Sprite;
class SpriteRenderer;
}  // namespace engine

namespace content {

/// Tag of the parts that hurt the avatar.
inline constexpr std::string_view kTrapTag = "Trap";

/// A child of `parent` drawn with the factory shape `shape`.
engine::SpriteRenderer* AddShapePart(engine::GameObject* parent, std::string name, std::string_view shape);
/// A harmful part: a factory shape tagged "Trap" with a trigger collider of the shape's outline.
engine::PolygonCollider2D* AddTrapPart(engine::GameObject* parent, std::string name, std::string_view shape);
/// A harmful part drawn sliced, whose drawn size a tween changes: its collider follows the drawn
/// size (DrawnSizeCollider); a template that gives the collider other paths calls TakeOutline().
engine::PolygonCollider2D* AddSizedTrapPart(engine::GameObject* parent, std::string name,
                                            std::shared_ptr<const engine::Sprite> sprite);
/// The factory shape `shape` with its pivot moved to `pivot` (fractions from the bottom-left
/// corner), its outlines following: a part that grows from one of its ends.
std::shared_ptr<const engine::Sprite> PivotedShape(std::string_view shape, engine::Vector2 pivot);

}  // namespace content
