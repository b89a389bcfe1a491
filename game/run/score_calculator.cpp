/*
 * Fills the scoring weights from JSON through a table pairing each key with its field, so a new
 * weight needs a row there to be read.
 */
#include "game/run/score_calculator.h"

#include <string>

#include "engine/core/log.h"

namespace ZorvatGameplay {

std::unique_ptr<ScoreCalculator> ScoreCalculator::ReadAsset(const engine::JsonValue& root) {
    auto data = std::make_unique<ScoreCalculator>();
    // The pointers lead into the object that data owns, so they stay valid when the unique_ptr is
    // returned.
    const std::pair<const char*, int*> fields[] = {{"ScoreTimeSurvivor", &data->ScoreTimeSurvivor},
                                                   {"ScoreHitReduce", &data->ScoreHitReduce},
                                                   {"ScoreReviveReduce", &data->ScoreReviveReduce},
                                                   {"ScoreCheckPoint", &data->ScoreCheckPoint}};
    for (const auto& [key, field] : fields) {
        // A damaged asset still scores, and names what it lacks.
        if (!root[key].AsNumber())
            engine::Log::Warning(std::string("ScoreCalculator: \"") + key +
                                 "\" is missing or not a number; it reads as 0.");
        *field = root.GetInt(key);
    }
    return data;
}

}  // namespace ZorvatGameplay
