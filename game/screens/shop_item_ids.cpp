/*
 * Converts shop item ids to names and back. Parse reads the text's form, the two specializations
 * then limit the value to known items, and IsShopItemKey uses both directions to recognise exact
 * names.
 */
#include "game/screens/shop_item_ids.h"

#include <charconv>

namespace ZorvatGameplay {
namespace {

template <class ID>
std::string Name(ID id, const char* prefix) {
    const auto value = static_cast<std::int32_t>(id);
    if (value == 0) return "None";
    if (!IsNamedShopItem(id)) return std::to_string(value);
    return prefix + std::to_string(value);
}

template <class ID>
std::optional<ID> Parse(std::string_view text, std::string_view prefix) {
    if (text == "None") return ID::None;
    const bool named = text.starts_with(prefix);
    if (named) text.remove_prefix(prefix.size());
    std::int32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must use up the whole text: "Head3x" fails, and so does "Head" with nothing after
    // it.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    // "Head0" is refused, while a plain "0" still gives None.
    if (named && value < 1) return std::nullopt;
    return static_cast<ID>(value);
}

}  // namespace

std::string ToName(HeadID id) {
    return Name(id, "Head");
}
std::string ToName(WingID id) {
    return Name(id, "Wing");
}

template <>
std::optional<HeadID> ParseShopItemID<HeadID>(std::string_view text) {
    auto id = Parse<HeadID>(text, "Head");
    // Parse sets no upper limit: "Head13" arrives here as 13 and is dropped.
    return id && IsNamedShopItem(*id) ? id : std::nullopt;
}

template <>
std::optional<WingID> ParseShopItemID<WingID>(std::string_view text) {
    auto id = Parse<WingID>(text, "Wing");
    return id && IsNamedShopItem(*id) ? id : std::nullopt;
}

bool IsShopItemKey(std::string_view key) {
    const auto head = ParseShopItemID<HeadID>(key);
    const auto wing = ParseShopItemID<WingID>(key);
    // The round trip admits exact names only: "3" parses to Head3, but "Head3" differs from "3",
    // so it is no key.
    return (head && ToName(*head) == key) || (wing && ToName(*wing) == key);
}

}  // namespace ZorvatGameplay
