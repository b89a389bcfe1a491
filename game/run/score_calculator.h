#pragma once

#include <memory>

#include "engine/json/json.h"
#include "game/core/singleton_scriptable.h"

namespace ZorvatGameplay {

/// The scoring weights, authored as the data asset "ScoreCalculator" in assets/Data.
class ScoreCalculator : public SingletonScriptable<ScoreCalculator> {
public:
    static constexpr const char* kAssetClass = "ScoreCalculator";
    /// Reads the four weights; a missing one reads as 0 and is named in a warning.
    static std::unique_ptr<ScoreCalculator> ReadAsset(const engine::JsonValue& root);

    /// Points per whole second survived.
    int ScoreTimeSurvivor = 0;
    /// Points taken off per hit.
    int ScoreHitReduce = 0;
    /// Points taken off per revive.
    int ScoreReviveReduce = 0;
    /// Points per checkpoint reached.
    int ScoreCheckPoint = 0;
};

}  // namespace ZorvatGameplay
