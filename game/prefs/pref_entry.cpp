/*
 * Forms the layer between the typed preference templates and the store, adding the cipher where
 * asked. The entry does not record whether it is enciphered, so readers and writers of a key must
 * pass the same flag.
 */
#include "game/prefs/pref_entry.h"

#include "engine/core/log.h"
#include "engine/store/key_value_store.h"
#include "game/prefs/player_pref_helper.h"

namespace ZorvatGameplay::detail {

std::string ReadPrefEntry(std::string_view key, bool encrypt) {
    std::string text = engine::KeyValueStore::Shared().GetString(key);
    return encrypt ? PlayerPrefHelper::Decrypt(text) : text;
}

void WritePrefEntry(std::string_view key, std::string_view text, bool encrypt) {
    auto& store = engine::KeyValueStore::Shared();
    if (encrypt) {
        store.SetString(key, PlayerPrefHelper::Encrypt(text));
    } else {
        store.SetString(key, text);
    }
}

// Tests for the key, not its content, so an existing entry that is empty or damaged is kept.
void EnsurePrefEntry(std::string_view key, std::string_view text, bool encrypt) {
    if (!engine::KeyValueStore::Shared().HasKey(key)) WritePrefEntry(key, text, encrypt);
}

void WarnPrefNotConvertible(std::string_view key, const char* typeName) {
    engine::Log::Warning("Preference \"" + std::string(key) + "\" does not hold a valid " + typeName +
                         "; its zero value is used.");
}

}  // namespace ZorvatGameplay::detail
