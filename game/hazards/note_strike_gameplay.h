#pragma once

#include "engine/anim/tween.h"
#include "engine/core/object.h"
#include "game/hazards/part_visibility.h"
#include "game/run/note_base_gameplay.h"

namespace engine {
class SpriteRenderer;
}

namespace ZorvatGameplay {

/// The base of the hazards that warn and then strike (the areas, the explosion, the falling
/// square): the season-coloured warning blink and the two flashes of a strike part.
class NoteStrikeGameplay : public NoteBaseGameplay {
protected:
    /// Longest flash of a strike part, in seconds.
    static constexpr float kFlashDuration = 0.1f;
    /// Step of the warning blink of the areas, and of the quicker blink of the double square
    /// and the explosion.
    static constexpr float kWarningCycle = 0.2f;
    static constexpr float kQuickWarningCycle = 0.1f;

    /// The strike flash: the sprite lights up opaque white and settles on ColorAttack over
    /// min(showDuration, 0.1) s.
    engine::Tween StrikeFlash(engine::SpriteRenderer* sprite, float showDuration) const;
    /// The hide flash: ColorAttack back to opaque white over min(hideDuration, 0.1) s.
    engine::Tween HideFlash(engine::SpriteRenderer* sprite, float hideDuration) const;
    /// The warning: a blink from ColorWarningTrans to ColorWarningNoTrans in yoyo steps of
    /// about `cycle` seconds.
    engine::Tween WarningBlink(engine::SpriteRenderer* sprite, float duration, float cycle) const;
};

}  // namespace ZorvatGameplay
