/*
 * Turns the PlayerData JSON asset into the object the avatar reads its tunables from. ReadAsset
 * first has WarnMissing look over the whole asset, then reads field by field; a warning does not
 * stop the load, so the caller gets an object even from an incomplete asset.
 */
#include "game/player/player_data.h"

#include <string>
#include <vector>

#include "engine/core/log.h"

namespace ZorvatGameplay {
namespace {

// The top-level numbers that are checked. A new one needs an entry here as well as a read in
// ReadAsset, or its absence goes unreported.
constexpr const char* kNumbers[] = {"Heal",          "ReviveCount", "ReviveWithADSCount", "PlayerScale",
                                    "MovementSpeed", "DashSpeed",   "DashTime",           "DashCooldown",
                                    "HurtSpeed",     "HurtTime",    "ImmortalTime"};

// A damaged asset still gives an avatar, and names what it lacks.
void WarnMissing(const engine::JsonValue& root) {
    for (const char* key : kNumbers)
        if (!root[key].AsNumber())
            engine::Log::Warning(std::string("PlayerData: \"") + key +
                                 "\" is missing or not a number; it reads as 0.");
    // One warning covers both coordinates, whichever is missing.
    const engine::JsonValue start = root["PlayerStartPosition"];
    if (!start["x"].AsNumber() || !start["y"].AsNumber())
        engine::Log::Warning(
            "PlayerData: \"PlayerStartPosition\" needs numbers \"x\" and \"y\"; a missing one reads as 0.");
    // A curve that is absent and one that is an empty list are reported alike.
    if (root["DashCurve"].Size() == 0)
        engine::Log::Warning("PlayerData: \"DashCurve\" has no keys; a dash does not move.");
}

}  // namespace

std::unique_ptr<PlayerData> PlayerData::ReadAsset(const engine::JsonValue& root) {
    // Comes before the reads, which fall back to 0 without a word.
    WarnMissing(root);
    auto data = std::make_unique<PlayerData>();
    data->Heal = root.GetInt("Heal");
    data->ReviveCount = root.GetInt("ReviveCount");
    data->ReviveWithADSCount = root.GetInt("ReviveWithADSCount");
    data->PlayerScale = root.GetFloat("PlayerScale");
    // Without this object both coordinates read as 0 and the avatar starts at its parent's origin.
    const engine::JsonValue start = root["PlayerStartPosition"];
    data->PlayerStartPosition = {start.GetFloat("x"), start.GetFloat("y")};
    data->MovementSpeed = root.GetFloat("MovementSpeed");
    data->DashSpeed = root.GetFloat("DashSpeed");
    // Keys are passed on in the order of the asset; nothing here sorts them by time.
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
