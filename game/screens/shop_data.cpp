/*
 * Reads the shop's catalogue from JSON, finds records by id and unlocks them. ReadAsset fills the
 * two lists without any stored progress; Initialize then attaches it to each record. Heads and
 * wings share the templates here, which differ only in the id type.
 */
#include "game/screens/shop_data.h"

#include <algorithm>

#include "engine/core/log.h"

namespace ZorvatGameplay {
namespace {

template <class ID>
std::optional<ID> ReadID(const engine::JsonValue& node) {
    // Text is decided here: an unknown name gives nothing and never falls through to the number
    // branch.
    if (const auto name = node.AsString()) return ParseShopItemID<ID>(*name);
    if (node.IsInteger()) {
        const auto id = static_cast<ID>(static_cast<std::int32_t>(*node.AsNumber()));
        // Only 0 to 12 pass: 5 becomes the fifth item, 13 is refused.
        if (IsNamedShopItem(id)) return id;
    }
    return std::nullopt;
}

template <class ID>
void ReadItems(const engine::JsonValue& list, const char* field, std::vector<ShopItemData<ID>>& out) {
    for (const engine::JsonValue item : list.Elements()) {
        const auto id = ReadID<ID>(item["ItemData"]);
        if (!id) {
            engine::Log::Warning(std::string("ShopData: an entry of ") + field +
                                 " has no known ItemData and is left out.");
            continue;
        }
        ShopItemData<ID> data;
        data.ItemData = *id;
        data.CountToUnlock = item.GetInt("CountToUnlock");
        out.push_back(std::move(data));
    }
}

template <class ID>
ShopItemData<ID>* Find(std::vector<ShopItemData<ID>>& items, ID id) {
    const auto it =
        std::find_if(items.begin(), items.end(), [id](const auto& d) { return d.ItemData == id; });
    // The pointer leads into the vector itself, so it is good only until that list is refilled or
    // grows.
    return it == items.end() ? nullptr : &*it;
}

template <class ID>
void Fill(std::vector<ShopItemData<ID>>& items) {
    // Emptied first, so a repeated call leaves 13 records and not 26.
    items.clear();
    for (std::int32_t value = 0; value < kShopItemCount; ++value) {
        ShopItemData<ID> data;
        data.ItemData = static_cast<ID>(value);
        data.CountToUnlock = value == 0 ? 0 : 3;
        items.push_back(std::move(data));
    }
}

}  // namespace

std::unique_ptr<ShopData> ShopData::ReadAsset(const engine::JsonValue& root) {
    auto data = std::make_unique<ShopData>();
    ReadItems(root["HeadItemDatas"], "HeadItemDatas", data->HeadItemDatas);
    ReadItems(root["WingItemDatas"], "WingItemDatas", data->WingItemDatas);
    return data;
}

void ShopData::Initialize() {
    for (auto& head : HeadItemDatas) head.Initialize();
    for (auto& wing : WingItemDatas) wing.Initialize();
}

HeadItemData* ShopData::HeadItem(HeadID id) {
    return Find(HeadItemDatas, id);
}
WingItemData* ShopData::WingItem(WingID id) {
    return Find(WingItemDatas, id);
}

void ShopData::UnlockAll() {
    auto unlock = [](auto& item) {
        // The stored pair must exist before SetT. Only its unlocked half is set here, whereas
        // SetUnlocked also fills the advert count.
        if (!item.Unlocked) item.Initialize();
        item.Unlocked->SetT(true);
    };
    for (auto& head : HeadItemDatas) unlock(head);
    for (auto& wing : WingItemDatas) unlock(wing);
}

void ShopData::CreateData() {
    Fill(HeadItemDatas);
    Fill(WingItemDatas);
}

}  // namespace ZorvatGameplay
