#pragma once

#include "engine/anim/tween.h"
#include "engine/core/math.h"
#include "game/charts/note_key_blocks.h"
#include "game/run/note_base_gameplay.h"

namespace engine {
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace ZorvatGameplay {

/// The base of the hazards that show one shape and hide it again (the movers and the picture):
/// their show and hide phases, built from the record's show and hide keys.
class NoteShapeGameplay : public NoteBaseGameplay {
protected:
    /// The show phase: a zero-length hold for None (or a type out of range), else the tween of
    /// ShowType wrapped to show `shape` while it runs and eased by ShowEase.
    engine::Tween ShowTween(const NoteShowKeys& keys, engine::Transform* shape,
                            engine::SpriteRenderer* sprite);
    /// The hide phase from `start`, built the same way from the hide keys.
    engine::Tween HideTween(const NoteHideKeys& keys, engine::Transform* shape,
                            engine::SpriteRenderer* sprite, engine::Vector3 start);
};

}  // namespace ZorvatGameplay
