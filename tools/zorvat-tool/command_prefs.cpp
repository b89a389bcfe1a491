// zorvat-tool prefs: prints the entries of a preference store, deciphering the enciphered ones, and
// sets a text entry, enciphering it where the game does.
#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/store/key_value_store.h"
#include "game/prefs/player_pref_helper.h"
#include "game/screens/shop_item_ids.h"
#include "tools/zorvat-tool/command.h"

namespace zorvat::tool {
namespace {

int Usage() {
    std::fprintf(
        stderr,
        "usage: zorvat-tool prefs list [--dir DIR]\n"
        "       zorvat-tool prefs set KEY TEXT [--dir DIR]\n"
        "Without --dir the game's own store is used ($ZORVAT_PREFS_DIR or the user's data folder).\n");
    return 2;
}

// The last branch takes the value for a float, and std::get throws on anything else, so a new
// value type needs its own branch before it. to_chars writes the shortest digits that read back as
// the same float, 0.1f as "0.1", and no terminator, hence the string built from two pointers.
std::string ValueText(const engine::StoreEntry& entry) {
    if (const auto* text = std::get_if<std::string>(&entry.value)) return *text;
    if (const auto* number = std::get_if<std::int32_t>(&entry.value)) return std::to_string(*number);
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, std::get<float>(entry.value));
    return ec == std::errc() ? std::string(buffer, end) : std::string("?");
}

// A text entry, as the game stores it: shop items enciphered, the rest plain.
int Set(const std::string& folder, const std::string& key, const std::string& text) {
    engine::KeyValueStore store(folder);
    // Run's listing chooses what to decipher by the same IsShopItemKey test. The two must agree,
    // or a stored entry would be listed in the wrong form.
    store.SetString(
        key, ZorvatGameplay::IsShopItemKey(key) ? ZorvatGameplay::PlayerPrefHelper::Encrypt(text) : text);
    return 0;
}

int Run(const std::vector<std::string>& args) {
    const bool set = !args.empty() && args[0] == "set";
    if (args.empty() || (args[0] != "list" && !set)) return Usage();
    std::string folder;
    std::vector<std::string> words;
    for (std::size_t i = 1; i < args.size(); ++i) {
        // --dir may stand before, between or after the other words, and the last one given wins.
        if (args[i] == "--dir" && i + 1 < args.size()) {
            folder = args[++i];
        } else {
            words.push_back(args[i]);
        }
    }
    // list takes no words and set takes exactly two. The size is tested first, so words[0] exists
    // when it is read. An empty KEY is refused, an empty TEXT is allowed.
    if (words.size() != (set ? 2u : 0u) || (set && words[0].empty())) return Usage();
    // The shared folder can come back empty as well, which is why both branches below test it
    // again: set answers with the usage, list with an error.
    if (folder.empty()) folder = engine::KeyValueStore::SharedFolder();
    if (set) return folder.empty() ? Usage() : Set(folder, words[0], words[1]);
    // Read only: listing must neither set a damaged file aside nor create a store.
    std::string error = "no preference folder";
    // With no folder ReadEntries is not called, and error keeps the text it was given above.
    const auto entries = folder.empty() ? std::nullopt : engine::KeyValueStore::ReadEntries(folder, &error);
    if (!entries) {
        std::fprintf(stderr, "zorvat-tool prefs: cannot read %s\n", error.c_str());
        return 1;
    }
    // Indexed by the numeric value of StoreValueKind, so the order here must follow that enum.
    static constexpr const char* kKinds[] = {"text", "int", "float"};
    for (const engine::StoreEntry& entry : *entries) {
        // A number under a shop item key is not enciphered and prints as it is; only text goes
        // through Decrypt.
        const bool enciphered =
            entry.Kind() == engine::StoreValueKind::Text && ZorvatGameplay::IsShopItemKey(entry.key);
        const std::string value = ValueText(entry);
        if (enciphered) {
            std::printf("%s\t%s\t%s\t(enciphered %s)\n", entry.key.c_str(),
                        kKinds[static_cast<int>(entry.Kind())],
                        ZorvatGameplay::PlayerPrefHelper::Decrypt(value).c_str(), value.c_str());
        } else {
            std::printf("%s\t%s\t%s\n", entry.key.c_str(), kKinds[static_cast<int>(entry.Kind())],
                        value.c_str());
        }
    }
    return 0;
}

const Command command("prefs", "list the entries of a preference store or set one", Run);

}  // namespace
}  // namespace zorvat::tool
