#include "game/run/gameplay_color.h"

#include <string_view>

#include "engine/json/json.h"
#include "engine/render/sprite.h"
#include "engine/store/resource_store.h"

namespace ZorvatGameplay {

namespace {

engine::Color ReadColor(const engine::JsonValue& node) {
    return {node.GetFloat("r"), node.GetFloat("g"), node.GetFloat("b"), node.GetFloat("a", 1)};
}

}  // namespace

std::unique_ptr<GameplayColor> GameplayColor::ReadAsset(const engine::JsonValue& root) {
    auto asset = std::make_unique<GameplayColor>();
    for (engine::JsonValue entry : root["SeasonColors"].Elements()) {
        SeasonColor set;
        set.SeasonID = static_cast<ZorvatGameplay::SeasonID>(entry.GetInt("SeasonID"));
        if (std::optional<std::string> path = entry.GetString("Background"))
            set.Background = engine::ResourceStore::Load<const engine::Sprite>(*path);
        set.ColorWarningTrans = ReadColor(entry["ColorWarningTrans"]);
        set.ColorWarningNoTrans = ReadColor(entry["ColorWarningNoTrans"]);
        set.ColorAttackTrans1 = ReadColor(entry["ColorAttackTrans1"]);
        set.ColorAttackTrans2 = ReadColor(entry["ColorAttackTrans2"]);
        set.ColorAttack = ReadColor(entry["ColorAttack"]);
        asset->SeasonColors.push_back(std::move(set));
    }
    return asset;
}

const SeasonColor* GameplayColor::GetColor(SeasonID id) {
    GameplayColor* asset = Instance();
    if (!asset) return nullptr;
    for (const SeasonColor& set : asset->SeasonColors)
        if (set.SeasonID == id) return &set;
    return nullptr;
}

}  // namespace ZorvatGameplay
