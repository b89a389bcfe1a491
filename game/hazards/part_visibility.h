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

/// A hold of `duration` that shows `part` exactly while it runs, in both directions of play and
/// after any seek: for a part shown across several phases, any of which may have no length (a
/// wrapper on a phase of no length would never show it). Inserted into the main sequence where the
/// part appears.
engine::Tween ShownSpan(float duration, engine::GameObject* part);

/// The object of a part, or none.
engine::GameObject* ObjectOf(const engine::Ref<engine::Transform>& part);

}  // namespace ZorvatGameplay
