/*
 * Turns preference text into its enciphered form and back with one key and IV built from the build
 * settings. Both directions fetch the key through CipherKey and have their own fallback when it is
 * absent or the cipher fails. The reserved-name check compares Encrypt's output too, so a changed
 * key affects more than stored entries.
 */
#include "game/prefs/player_pref_helper.h"

#include <optional>

#include "engine/core/log.h"
#include "engine/crypto/text_cipher.h"
#include "zorvat/build_settings.h"

namespace ZorvatGameplay {
namespace {

// Set once, on first use; the same values must be used on every install to read the store back.
const engine::DesCbcKey* CipherKey() {
    static const std::optional<engine::DesCbcKey> key = []() -> std::optional<engine::DesCbcKey> {
        const auto k = engine::ParseHexBlock(zorvat::settings::kCIPHER_KEY_HEX);
        const auto iv = engine::ParseHexBlock(zorvat::settings::kCIPHER_IV_HEX);
        // Either value being malformed turns the whole cipher off. The static initializer runs
        // once, so the error is logged once, not per entry.
        if (!k || !iv) {
            engine::Log::Error("The preference cipher's key or IV is not 16 hex digits; the cipher is off.");
            return std::nullopt;
        }
        return engine::DesCbcKey{*k, *iv};
    }();
    // Points into the static optional, so callers may hold it without owning it.
    return key ? &*key : nullptr;
}

}  // namespace

std::string PlayerPrefHelper::Encrypt(std::string_view text) {
    const engine::DesCbcKey* key = CipherKey();
    std::optional<std::string> out = key ? engine::EncipherText(*key, text) : std::nullopt;
    return out ? std::move(*out) : std::string(text);
}

// Unlike Encrypt, a failure does not hand back the input, so callers do not mistake unreadable
// text for a value.
std::string PlayerPrefHelper::Decrypt(std::string_view text) {
    const engine::DesCbcKey* key = CipherKey();
    std::optional<std::string> out = key ? engine::DecipherText(*key, text) : std::nullopt;
    return out ? std::move(*out) : std::string();
}

}  // namespace ZorvatGameplay
