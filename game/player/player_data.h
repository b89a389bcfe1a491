#pragma once

#include <memory>

#include "engine/anim/animation_curve.h"
#include "engine/core/math.h"
#include "engine/json/json.h"
#include "game/core/singleton_scriptable.h"

namespace ZorvatGameplay {

/// The avatar's tunables, authored as the data asset "PlayerData" in assets/Data.
class PlayerData : public SingletonScriptable<PlayerData> {
public:
    static constexpr const char* kAssetClass = "PlayerData";
    /// Reads every field; a missing one reads as 0 (a curve without keys evaluates to 0) and is
    /// named in a warning.
    static std::unique_ptr<PlayerData> ReadAsset(const engine::JsonValue& root);

    /// Hits per life.
    int Heal = 0;
    /// Free revives per run.
    int ReviveCount = 0;
    /// Revives by advert per run.
    int ReviveWithADSCount = 0;
    /// Uniform scale of the avatar at the start of each life.
    float PlayerScale = 0;
    /// Local position of the avatar at the start of each life.
    engine::Vector2 PlayerStartPosition;
    /// Units per second in the movement state.
    float MovementSpeed = 0;
    /// Dash speed before the curve factor, units per second.
    float DashSpeed = 0;
    /// Speed factor over the normalized dash time.
    engine::AnimationCurve DashCurve;
    /// Seconds of a dash.
    float DashTime = 0;
    /// Seconds between the end of a dash and the next one.
    float DashCooldown = 0;
    /// Knock-back speed while hurt, units per second.
    float HurtSpeed = 0;
    /// Seconds of the hurt state.
    float HurtTime = 0;
    /// Seconds of immune time after a hurt.
    float ImmortalTime = 0;
};

}  // namespace ZorvatGameplay
