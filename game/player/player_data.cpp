#include "game/player/player_data.h"

#include <vector>

namespace ZorvatGameplay {

std::unique_ptr<PlayerData> PlayerData::ReadAsset(const engine::JsonValue& root) {
    auto data = std::make_unique<PlayerData>();
    data->Heal = root.GetInt("Heal");
    data->ReviveCount = root.GetInt("ReviveCount");
    data->ReviveWithADSCount = root.GetInt("ReviveWithADSCount");
    data->PlayerScale = root.GetFloat("PlayerScale");
    const engine::JsonValue start = root["PlayerStartPosition"];
    data->PlayerStartPosition = {start.GetFloat("x"), start.GetFloat("y")};
    data->MovementSpeed = root.GetFloat("MovementSpeed");
    data->DashSpeed = root.GetFloat("DashSpeed");
    std::vector<engine::Keyframe> keys;
    for (const engine::JsonValue key : root["DashCurve"].Elements())
        keys.push_back({key.GetFloat("time"), key.GetFloat("value"), key.GetFloat("inTangent"),
                        key.GetFloat("outTangent")});
    data->DashCurve = engine::AnimationCurve(std::move(keys));
    data->DashTime = root.GetFloat("DashTime");
    data->DashCooldown = root.GetFloat("DashCooldown");
    data->HurtSpeed = root.GetFloat("HurtSpeed");
    data->HurtTime = root.GetFloat("HurtTime");
    data->ImmortalTime = root.GetFloat("ImmortalTime");
    return data;
}

}  // namespace ZorvatGameplay
