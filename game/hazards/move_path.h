#pragma once

#include "engine/anim/tween.h"
#include "engine/core/math.h"
#include "game/charts/note_key_blocks.h"

namespace engine {
class Transform;
}

namespace ZorvatGameplay {

/// The path of a moving shape by its record's MoveType: straight, or a wave along the world axes;
/// `faceAlong` picks the forms that turn the shape along the wave. A MoveType out of range makes
/// no path (an inactive tween).
engine::Tween MovePath(engine::Transform* shape, engine::Vector3 start, float angle, const NoteMoveKeys& move,
                       bool faceAlong);

/// Where MovePath ends after MoveDuration.
engine::Vector3 MovePathEnd(engine::Vector3 start, float angle, const NoteMoveKeys& move);

}  // namespace ZorvatGameplay
