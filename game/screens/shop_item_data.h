#pragma once

#include <optional>
#include <string>

#include "game/prefs/player_pref.h"
#include "game/screens/shop_item_ids.h"

namespace ZorvatGameplay {

/// One item of the shop (a head or a wing) and its stored unlock progress.
template <class ID>
class ShopItemData {
public:
    /// The item's id.
    ID ItemData = ID::None;
    /// Adverts needed to unlock the item.
    int CountToUnlock = 0;
    /// The stored pair (unlocked, adverts watched so far); made by Initialize().
    std::optional<PlayerPref<bool, int>> Unlocked;

    /// Makes `Unlocked` under the id's name, enciphered, with the default (true, 0) for None and
    /// (false, 0) otherwise; a stored pair is kept.
    void Initialize() { Unlocked.emplace(ToName(ItemData), ItemData == ID::None, 0, true); }

    /// Counts one more finished advert; the one that reaches CountToUnlock unlocks the item.
    void IncreCountUnlock() {
        EnsureUnlocked();
        const int watched = Unlocked->GetT1();
        if (watched + 1 >= CountToUnlock) Unlocked->SetT(true);
        Unlocked->SetT1(watched + 1);
    }

    /// Unlocks the item at once, with its advert count full.
    void SetUnlocked() {
        EnsureUnlocked();
        Unlocked->Set(true, CountToUnlock);
    }

private:
    // An item used before the shop data's start-up still reads and writes its own entry.
    void EnsureUnlocked() {
        if (!Unlocked) Initialize();
    }
};

/// A head of the shop.
using HeadItemData = ShopItemData<HeadID>;
/// A wing of the shop.
using WingItemData = ShopItemData<WingID>;

}  // namespace ZorvatGameplay
