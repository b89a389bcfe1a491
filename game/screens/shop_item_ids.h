#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ZorvatGameplay {

/// The cosmetic heads; the value is also the item's index in every list of heads.
enum class HeadID : std::int32_t {
    None = 0,
    Head1,
    Head2,
    Head3,
    Head4,
    Head5,
    Head6,
    Head7,
    Head8,
    Head9,
    Head10,
    Head11,
    Head12,
};

/// The cosmetic wings; the value is also the item's index in every list of wings.
enum class WingID : std::int32_t {
    None = 0,
    Wing1,
    Wing2,
    Wing3,
    Wing4,
    Wing5,
    Wing6,
    Wing7,
    Wing8,
    Wing9,
    Wing10,
    Wing11,
    Wing12,
};

/// Number of values of HeadID and of WingID, None included.
inline constexpr std::int32_t kShopItemCount = 13;

/// The enumerator's name ("None", "Head3"); the plain number for a value without a name.
std::string ToName(HeadID id);
std::string ToName(WingID id);

/// The id whose name (or number) is `text`; nothing for any other text.
template <class ID>
std::optional<ID> ParseShopItemID(std::string_view text);

/// True for the values that have an enumerator.
template <class ID>
constexpr bool IsNamedShopItem(ID id) {
    return static_cast<std::int32_t>(id) >= 0 && static_cast<std::int32_t>(id) < kShopItemCount;
}

/// True for the preference keys of the shop items ("None", "Head1", ..., "Wing12"), whose
/// entries are enciphered.
bool IsShopItemKey(std::string_view key);

}  // namespace ZorvatGameplay
