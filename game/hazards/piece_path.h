#pragma once

#include "engine/anim/tween.h"
#include "engine/core/math.h"
#include "game/charts/note_enums.h"

namespace engine {
class Transform;
}

namespace ZorvatGameplay {

/// The path of a piece that never turns (a bullet): from `start` along `angle` degrees at
/// `speed`, with the wave of `type` (MoveSpeed, MoveSinSpeed, MoveCosSpeed, MoveSinCosSpeed).
/// A type out of range makes no path (an inactive tween).
engine::Tween PiecePath(engine::Transform* piece, MoveType type, engine::Vector3 start, float angle,
                        float amplitude, float frequency, float duration, float speed);

}  // namespace ZorvatGameplay
