#pragma once

#include "engine/core/math.h"
#include "game/tween/tween_enums.h"

namespace engine {
class GameObject;
}

namespace TweenSystem {

/// The colour of a tween's detected target: a UI graphic, world text or a sprite.
bool ReadTargetColor(const engine::GameObject& object, TargetType type, engine::Color& color);
void WriteTargetColor(const engine::GameObject& object, TargetType type, engine::Color color);
/// The colour target of an object: Graphic on a UI element, else world text, else a sprite;
/// false when there is none.
bool DetectColorTarget(const engine::GameObject& object, TargetType& type);

}  // namespace TweenSystem
