#include "game/hazards/note_strike_gameplay.h"

#include <algorithm>

#include "game/tween/dot_helper.h"

namespace ZorvatGameplay {

using TweenSystem::DOTHelper;

engine::Tween NoteStrikeGameplay::StrikeFlash(engine::SpriteRenderer* sprite, float showDuration) const {
    return DOTHelper::Color(sprite, engine::Color::White(), SeasonColor.ColorAttack,
                            std::min(showDuration, kFlashDuration));
}

engine::Tween NoteStrikeGameplay::HideFlash(engine::SpriteRenderer* sprite, float hideDuration) const {
    return DOTHelper::Color(sprite, SeasonColor.ColorAttack, engine::Color::White(),
                            std::min(hideDuration, kFlashDuration));
}

engine::Tween NoteStrikeGameplay::WarningBlink(engine::SpriteRenderer* sprite, float duration,
                                               float cycle) const {
    return DOTHelper::ColorLoop(sprite, SeasonColor.ColorWarningTrans, SeasonColor.ColorWarningNoTrans,
                                duration, cycle);
}

}  // namespace ZorvatGameplay
