#pragma once

#include <charconv>
#include <string>
#include <type_traits>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "game/screens/shop_data.h"

namespace ZorvatGameplay {

/// One element of a shop carousel: the item it holds, its focus marker and its record.
template <class IdT>
class UIShopItem : public engine::Behaviour {
public:
    /// The item this element holds (element i of a carousel holds the item of id i).
    IdT ID = IdT::None;
    /// The focus marker.
    engine::Ref<engine::GameObject> Select;
    /// The item's record in the shop data; none when the data has no such id.
    ShopItemData<IdT>* Data = nullptr;

    /// Finds the record of `ID` in the shop data.
    void Initialize() {
        ShopData* shop = ShopData::Instance();
        if constexpr (std::is_same_v<IdT, HeadID>)
            Data = shop ? shop->HeadItem(ID) : nullptr;
        else
            Data = shop ? shop->WingItem(ID) : nullptr;
        if (Data && !Data->Unlocked) Data->Initialize();
    }
    /// Shows or hides the focus marker.
    void SelectedItem(bool value) {
        if (engine::GameObject* marker = Select.Get()) marker->SetActive(value);
    }
    /// Counts one finished advert towards the item.
    void SetAdsPlus() {
        if (Data) Data->IncreCountUnlock();
    }
    /// Authoring aid: `ID` from the whole number after the first space of the object's name,
    /// `Select` from the child named "Select".
    void ResetInspector() {
        const std::string& name = GetGameObject()->Name();
        // A name without a number keeps the id it has.
        if (const auto space = name.find(' '); space != std::string::npos) {
            int value = 0;
            const char* first = name.data() + space + 1;
            if (std::from_chars(first, name.data() + name.size(), value).ec == std::errc())
                ID = static_cast<IdT>(value);
        }
        Select = GetGameObject()->FindChild("Select");
    }

    /// The item is unlocked.
    bool Unlocked() const { return Data && Data->Unlocked && Data->Unlocked->GetT(); }
    /// Adverts watched towards the item so far.
    int CountToUnlock() const { return Data && Data->Unlocked ? Data->Unlocked->GetT1() : 0; }
    /// Adverts the item needs.
    int TotalCountToUnlock() const { return Data ? Data->CountToUnlock : 0; }
};

/// An element of the head carousel.
class UIShopHead : public UIShopItem<HeadID> {};
/// An element of the wing carousel.
class UIShopWing : public UIShopItem<WingID> {};

}  // namespace ZorvatGameplay
