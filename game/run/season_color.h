#pragma once

#include <memory>

#include "engine/core/math.h"
#include "game/charts/season_id.h"

namespace engine {
class Sprite;
}

namespace ZorvatGameplay {

/// A season's look for a run: the background picture and the five colours every hazard draws
/// its warning and attack parts with. Alphas are used as authored.
struct SeasonColor {
    ZorvatGameplay::SeasonID SeasonID = ZorvatGameplay::SeasonID::Spring;
    std::shared_ptr<const engine::Sprite> Background;
    engine::Color ColorWarningTrans;    ///< faint end of the warning blink
    engine::Color ColorWarningNoTrans;  ///< strong end of the warning blink
    engine::Color ColorAttackTrans1;    ///< translucent attack colour, back of faded trains
    engine::Color ColorAttackTrans2;    ///< translucent attack colour, front of faded trains
    engine::Color ColorAttack;          ///< the colour of every harmful part
};

}  // namespace ZorvatGameplay
