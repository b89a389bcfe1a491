#pragma once

// Visibility of a hazard's parts beyond the DOTHelper attachers.

#include "engine/anim/tween.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace ZorvatGameplay {

/// DOTHelper::Deactive(tween, part) (hidden when the tween completes, shown when it is rewound),
/// and also shown when backward play or a seek back enters the tween from its end, so that
/// playing back passes the states a seek shows. For a part that is shown before the tween and
/// hidden by its end.
engine::Tween HideAtEnd(engine::Tween tween, engine::GameObject* part);

/// The object of a part, or none.
engine::GameObject* ObjectOf(const engine::Ref<engine::Transform>& part);

}  // namespace ZorvatGameplay
