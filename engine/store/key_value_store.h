#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace engine {

/// The kind of value an entry of the key-value store holds.
enum class StoreValueKind { Text = 0, Int = 1, Float = 2 };

/// One entry of the key-value store.
struct StoreEntry {
    std::string key;
    std::variant<std::string, std::int32_t, float> value;

    StoreValueKind Kind() const { return static_cast<StoreValueKind>(value.index()); }
};

/// The persistent key-value store of texts, 32-bit integers and floats (one SQLite file).
/// Reads come from memory; every write is committed to the file before the call returns.
/// Entries are never deleted.
class KeyValueStore {
public:
    /// Name of the database file inside the store's folder.
    static constexpr const char* kFileName = "prefs.db";

    /// Opens (or creates) the store in `folder`; an empty folder keeps the store in memory only.
    /// A damaged file is set aside and replaced by a fresh one; a folder that cannot be written
    /// leaves the store working in memory. Both are logged.
    explicit KeyValueStore(std::string folder);
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    /// The process-wide store, opened on first use in SharedFolder().
    static KeyValueStore& Shared();
    /// Chooses the folder of the shared store (empty: memory only); reopens it if it is open.
    static void SetSharedFolder(std::string folder);
    /// The folder of the shared store: the one set, else $ZORVAT_PREFS_DIR, else the user's
    /// preference folder of the game.
    static std::string SharedFolder();
    /// Closes the shared store; the next Shared() opens it again.
    static void CloseShared();

    void SetString(std::string_view key, std::string_view value);
    void SetInt(std::string_view key, std::int32_t value);
    void SetFloat(std::string_view key, float value);
    /// The text under `key`, or `fallback` when there is none or the entry is not a text.
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    /// The integer under `key`, or `fallback` when there is none or the entry is not an integer.
    std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const;
    /// The float under `key`, or `fallback` when there is none or the entry is not a float.
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    bool HasKey(std::string_view key) const;

    /// Every entry, sorted by key.
    std::vector<StoreEntry> Entries() const;
    /// Every entry of the store file in `folder`, sorted by key, read without writing to the
    /// file or setting it aside; none, with the reason in `error`, when it cannot be read.
    static std::optional<std::vector<StoreEntry>> ReadEntries(const std::string& folder, std::string* error);
    /// True when writes reach the database file; false when the store lives in memory only.
    bool IsPersistent() const;
    /// Path of the database file (empty for a store in memory).
    const std::string& FilePath() const { return path_; }

private:
    struct Database;
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Value = std::variant<std::string, std::int32_t, float>;

    void Open();
    void Write(std::string_view key, const Value& value);
    const Value* Find(std::string_view key) const;

    std::string folder_;
    std::string path_;
    std::unique_ptr<Database> db_;
    std::unordered_map<std::string, Value, KeyHash, std::equal_to<>> entries_;
};

}  // namespace engine
