/*
 * Builds the season colour sets from a JSON asset and finds one by its season id. ReadAsset fills
 * the normal list and, when the asset has colour-blind colours, a second list in the same order;
 * GetColor picks the list first and then searches it. The pointer it returns leads into that list,
 * so it is good only while the asset lives and the list is not changed.
 */
#include "game/run/gameplay_color.h"

#include <string_view>

#include "engine/json/json.h"
#include "engine/render/sprite.h"
#include "engine/store/resource_store.h"
#include "game/prefs/accessibility_pref.h"

namespace ZorvatGameplay {

namespace {

engine::Color ReadColor(const engine::JsonValue& node) {
    // Alpha falls back to 1, so a colour written without "a" is opaque.
    return {node.GetFloat("r"), node.GetFloat("g"), node.GetFloat("b"), node.GetFloat("a", 1)};
}

void ReadColors(const engine::JsonValue& node, SeasonColor& set) {
    set.ColorWarningTrans = ReadColor(node["ColorWarningTrans"]);
    set.ColorWarningNoTrans = ReadColor(node["ColorWarningNoTrans"]);
    set.ColorAttackTrans1 = ReadColor(node["ColorAttackTrans1"]);
    set.ColorAttackTrans2 = ReadColor(node["ColorAttackTrans2"]);
    set.ColorAttack = ReadColor(node["ColorAttack"]);
}

}  // namespace

std::unique_ptr<GameplayColor> GameplayColor::ReadAsset(const engine::JsonValue& root) {
    auto asset = std::make_unique<GameplayColor>();
    for (engine::JsonValue entry : root["SeasonColors"].Elements()) {
        SeasonColor set;
        set.SeasonID = static_cast<ZorvatGameplay::SeasonID>(entry.GetInt("SeasonID"));
        if (std::optional<std::string> path = entry.GetString("Background"))
            set.Background = engine::ResourceStore::Load<const engine::Sprite>(*path);
        ReadColors(entry, set);
        // Pushed as a copy, since the same set is recoloured and moved into the other list below.
        asset->SeasonColors.push_back(set);
        // The colour-blind set keeps the season's picture and replaces its five colours.
        if (const engine::JsonValue colorBlind = root["ColorBlindColors"]) {
            ReadColors(colorBlind, set);
            asset->ColorBlindColors.push_back(std::move(set));
        }
    }
    return asset;
}

const SeasonColor* GameplayColor::GetColor(SeasonID id) {
    GameplayColor* asset = Instance();
    if (!asset) return nullptr;
    // An asset without colour-blind sets serves the normal colours even when the player chose the
    // other palette.
    const bool colorBlind = AccessibilityPref::ColorBlindPalette() && !asset->ColorBlindColors.empty();
    for (const SeasonColor& set : colorBlind ? asset->ColorBlindColors : asset->SeasonColors)
        if (set.SeasonID == id) return &set;
    return nullptr;
}

}  // namespace ZorvatGameplay
