#pragma once

#include <memory>
#include <vector>

#include "engine/json/json.h"
#include "game/core/singleton_scriptable.h"
#include "game/screens/shop_item_data.h"

namespace ZorvatGameplay {

/// The shop's catalogue of heads and wings (a data asset).
class ShopData : public SingletonScriptable<ShopData> {
public:
    static constexpr const char* kAssetClass = "ShopData";
    /// Reads "HeadItemDatas" and "WingItemDatas": arrays of {"ItemData": name or number,
    /// "CountToUnlock": int}; entries with an unknown id are logged and left out.
    static std::unique_ptr<ShopData> ReadAsset(const engine::JsonValue& root);

    std::vector<HeadItemData> HeadItemDatas;
    std::vector<WingItemData> WingItemDatas;

    /// Initializes every head and wing record (their stored unlock progress); once at start-up.
    void Initialize();
    /// The first head record with `id`, or none.
    HeadItemData* HeadItem(HeadID id);
    /// The first wing record with `id`, or none.
    WingItemData* WingItem(WingID id);
    /// Marks every record unlocked.
    void UnlockAll();
    /// Authoring aid: one record per id in value order, CountToUnlock 0 for None and 3 otherwise.
    void CreateData();
};

}  // namespace ZorvatGameplay
