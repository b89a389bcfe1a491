/*
 * Supplies the colour tweens of striking hazards: a flash in, a flash out and a warning blink, all
 * in season colours. Both flashes take their bright end from FlashColor, so the accessibility
 * setting dims them alike.
 */
#include "game/hazards/note_strike_gameplay.h"

#include <algorithm>

#include "engine/core/math.h"
#include "game/prefs/accessibility_pref.h"
#include "game/tween/dot_helper.h"

namespace ZorvatGameplay {

using TweenSystem::DOTHelper;

namespace {

// The bright end of a flash: white at full intensity, the attack colour itself (no flash) at none.
engine::Color FlashColor(engine::Color attack) {
    // Read whenever a flash is built. An intensity of 0.5 gives the colour halfway between attack
    // and white.
    const float intensity = AccessibilityPref::FlashIntensity();
    return intensity >= 1 ? engine::Color::White()
                          : engine::math::Lerp(attack, engine::Color::White(), intensity);
}

}  // namespace

// The cap keeps long shows from stretching the flash: 0.4 s gives 0.1, while 0.05 s stays 0.05.
engine::Tween NoteStrikeGameplay::StrikeFlash(engine::SpriteRenderer* sprite, float showDuration) const {
    return DOTHelper::Color(sprite, FlashColor(SeasonColor.ColorAttack), SeasonColor.ColorAttack,
                            std::min(showDuration, kFlashDuration));
}

engine::Tween NoteStrikeGameplay::HideFlash(engine::SpriteRenderer* sprite, float hideDuration) const {
    return DOTHelper::Color(sprite, SeasonColor.ColorAttack, FlashColor(SeasonColor.ColorAttack),
                            std::min(hideDuration, kFlashDuration));
}

engine::Tween NoteStrikeGameplay::WarningBlink(engine::SpriteRenderer* sprite, float duration,
                                               float cycle) const {
    return DOTHelper::ColorLoop(sprite, SeasonColor.ColorWarningTrans, SeasonColor.ColorWarningNoTrans,
                                duration, cycle);
}

}  // namespace ZorvatGameplay
