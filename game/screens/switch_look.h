#pragma once

// The look of an on/off setting's button: a sequence whose start is the on look and whose end
// is the off look.

#include "game/tween/tween_sequence.h"

namespace ZorvatGameplay {

/// Puts the look of `on` at once.
inline void SetSwitchLook(TweenSystem::TweenSequence* look, bool on) {
    if (!look) return;
    if (on)
        look->ResetToFromValue();
    else
        look->ResetToToValue();
}

/// Animates towards the look of `on`.
inline void PlaySwitchLook(TweenSystem::TweenSequence* look, bool on) {
    if (!look) return;
    if (on)
        look->PlayReverse();
    else
        look->PlayForward();
}

}  // namespace ZorvatGameplay
