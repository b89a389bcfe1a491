/*
 * Keeps typed preferences in a map in memory, backed by one SQLite table. Opening checks the file
 * and loads its rows; from then on the getters read only the map, while a write changes the map
 * first and then the matching row if a database is open. A damaged file is moved aside and
 * replaced by a new one, and without a writable database the map carries on alone. ReadEntries
 * reads a folder's store without an instance. The shared store is created on first use, in the
 * folder SharedFolder chooses.
 */
#include "engine/store/key_value_store.h"

#include <SDL.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <map>
#include <optional>

#include "engine/core/log.h"

namespace engine {
namespace fs = std::filesystem;

// Owns the connection and its one long-lived statement. The statement is finalized before the
// connection closes, and SQLite accepts null for both, so an instance abandoned halfway through
// opening is released correctly as well.
struct KeyValueStore::Database {
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    ~Database() {
        sqlite3_finalize(upsert);
        sqlite3_close_v2(db);
    }
};

namespace {

// The value column has no declared type, so SQLite keeps text, integers and reals as they were
// bound; the kind column tells LoadEntries which one to read back.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS entries(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) "
    "WITHOUT ROWID";
constexpr const char* kSelectAll = "SELECT key, kind, value FROM entries";
// In the conflict branch "excluded" is the row that was to be inserted, so an existing key takes
// the new kind and value together.
constexpr const char* kUpsert =
    "INSERT INTO entries(key, kind, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";

// A default-made error carries SQLITE_OK, which is how an opening attempt reports success.
struct OpenError {
    int code = SQLITE_OK;
    std::string message;
};

// SQLite's message, with the system's reason when a file could not be opened or used.
OpenError ErrorOf(sqlite3* db, int code) {
    // The text is copied into a string here because SQLite owns the original, and callers close
    // the connection right after.
    OpenError error{code, db ? sqlite3_errmsg(db) : sqlite3_errstr(code)};
    // The low byte of an extended code is its primary code: SQLITE_IOERR_READ is 266, and 266 &
    // 0xff is 10, SQLITE_IOERR.
    const int primary = code & 0xff;
    const bool fileFault = primary == SQLITE_CANTOPEN || primary == SQLITE_IOERR || primary == SQLITE_PERM;
    if (const int cause = db && fileFault ? sqlite3_system_errno(db) : 0)
        error.message += std::string(": ") + std::strerror(cause);
    return error;
}

// Runs a statement that yields at most one text row; answers that text.
int QueryText(sqlite3* db, const char* sql, std::string* out) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        if (out) {
            const unsigned char* text = sqlite3_column_text(stmt, 0);
            *out = text ? reinterpret_cast<const char*>(text) : "";
        }
        // Stepping on to the end lets an error that shows only after the first row replace the row
        // code.
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        }
    }
    sqlite3_finalize(stmt);
    // Callers compare with SQLITE_OK alone, so a normal end of the rows is turned into it.
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// A template, because Open fills the store's own map type and ReadEntries a std::map. The map may
// be partly filled when an error code is returned, so both callers load into a local one.
template <class Map>
int LoadEntries(sqlite3* db, Map& entries) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, kSelectAll, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        // The byte count is asked for after the text, as SQLite requires, and keeps keys that
        // contain a zero byte whole.
        std::string key(keyText ? keyText : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
        switch (static_cast<StoreValueKind>(sqlite3_column_int(stmt, 1))) {
            case StoreValueKind::Text: {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2));
                entries[key] =
                    std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, 2)));
                break;
            }
            case StoreValueKind::Int:
                entries[key] = static_cast<std::int32_t>(sqlite3_column_int64(stmt, 2));
                break;
            case StoreValueKind::Float:
                entries[key] = static_cast<float>(sqlite3_column_double(stmt, 2));
                break;
            // The row is only left out of the map; it stays in the file.
            default:
                Log::Warning("Preference entry \"" + key + "\" has an unknown kind and is ignored.");
                break;
        }
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Codes that mean the file itself is not a usable database, as opposed to a file or folder that
// cannot be opened or written, a lock held by another process or a full disk.
bool IsDamaged(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Adds a UTC time stamp to the path. If that name is taken, "-2" is appended, then "-3" and so on,
// so an earlier damaged file is not overwritten.
std::string AsideName(const std::string& path) {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    std::string base = path + ".damaged-" + stamp;
    std::string name = base;
    std::error_code ec;
    for (int n = 2; fs::exists(name, ec); ++n) name = base + "-" + std::to_string(n);
    return name;
}

// `path` for a "file:" address: the characters an address gives a meaning to are escaped.
std::string UriPath(const std::string& path) {
    std::string out;
    // The bytes are taken as unsigned, otherwise one above 0x7f would be printed as a
    // sign-extended number. A '#' becomes %23 and the two bytes of "é" become %C3%A9; four
    // characters hold the percent sign, two digits and the terminator.
    for (unsigned char c : path) {
        if (c == '%' || c == '?' || c == '#' || c < 0x20 || c >= 0x7f) {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// Unset and empty differ: unset lets SharedFolder look further, while an empty override gives a
// store in memory only.
std::optional<std::string>& FolderOverride() {
    static std::optional<std::string> folder;
    return folder;
}

std::unique_ptr<KeyValueStore>& SharedStore() {
    static std::unique_ptr<KeyValueStore> store;
    return store;
}

}  // namespace

KeyValueStore::KeyValueStore(std::string folder) : folder_(std::move(folder)) {
    Open();
}

// Defined here, where Database is a complete type, as destroying the owned database requires.
KeyValueStore::~KeyValueStore() = default;

void KeyValueStore::Open() {
    // An empty folder asks for a store in memory only, so nothing is logged.
    if (folder_.empty()) return;
    std::error_code ec;
    fs::create_directories(folder_, ec);
    // The outcome is judged by whether the folder exists now, not by the result of creating it, so
    // one that was already there is fine.
    if (!fs::is_directory(folder_, ec)) {
        Log::Error("Preference folder " + folder_ +
                   " cannot be created; preferences are kept in memory only.");
        return;
    }
    path_ = (fs::path(folder_) / kFileName).string();

    // Works on locals and moves them into the members only after the last step has succeeded. A
    // failed attempt therefore changes neither the entries nor the database, closes its connection
    // on return, and can be repeated.
    auto attempt = [this]() -> OpenError {
        auto db = std::make_unique<Database>();
        int rc = sqlite3_open_v2(path_.c_str(), &db->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc != SQLITE_OK) return ErrorOf(db->db, rc);
        // SQLite opens a file it may not write read-only, and only the first write would fail.
        if (sqlite3_db_readonly(db->db, "main") == 1) return {SQLITE_READONLY, "the file is read-only"};
        // From here on codes may carry extended detail, which is why IsDamaged and ErrorOf mask
        // them.
        sqlite3_extended_result_codes(db->db, 1);
        // Another running copy of the game may hold the lock for a moment.
        sqlite3_busy_timeout(db->db, 2000);
        std::string check;
        // NORMAL in WAL mode keeps every commit across a crash or kill of the process.
        if ((rc = QueryText(db->db, "PRAGMA journal_mode=WAL", nullptr)) != SQLITE_OK ||
            (rc = QueryText(db->db, "PRAGMA synchronous=NORMAL", nullptr)) != SQLITE_OK ||
            (rc = QueryText(db->db, "PRAGMA quick_check", &check)) != SQLITE_OK)
            return ErrorOf(db->db, rc);
        // The check itself runs without an error even when it finds faults; its first finding is
        // turned into SQLITE_CORRUPT so that the file is moved aside below.
        if (check != "ok") return {SQLITE_CORRUPT, check};
        if ((rc = sqlite3_exec(db->db, kSchema, nullptr, nullptr, nullptr)) != SQLITE_OK)
            return ErrorOf(db->db, rc);
        decltype(entries_) loaded;
        if ((rc = LoadEntries(db->db, loaded)) != SQLITE_OK) return ErrorOf(db->db, rc);
        // Prepared once, since each Write uses it again; the flag tells SQLite that the statement
        // will live long.
        if ((rc = sqlite3_prepare_v3(db->db, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &db->upsert, nullptr)) !=
            SQLITE_OK)
            return ErrorOf(db->db, rc);
        entries_ = std::move(loaded);
        db_ = std::move(db);
        return {};
    };

    OpenError error = attempt();
    if (error.code == SQLITE_OK) return;

    std::error_code existsError;
    // Only damage moves the file. A lock, a full disk or missing rights say nothing against its
    // contents, so in those cases it stays in place.
    if (IsDamaged(error.code) && fs::exists(path_, existsError)) {
        const std::string aside = AsideName(path_);
        std::error_code moveError;
        fs::rename(path_, aside, moveError);
        if (!moveError) {
            // The journal files belong to the damaged file; a fresh file must not replay them.
            for (const char* suffix : {"-wal", "-shm"}) {
                std::error_code ignored;
                // The journals take the new base name with their own suffix, so SQLite still finds
                // them beside the damaged file.
                if (fs::exists(path_ + suffix, ignored)) fs::rename(path_ + suffix, aside + suffix, ignored);
            }
            Log::Error("Preference file " + path_ + " is damaged (" + error.message + "); it is moved to " +
                       aside + " and a fresh store is used.");
            // The path is free now, so this attempt creates a new database. It is the last one; a
            // second failure goes on to the fallback below.
            error = attempt();
            if (error.code == SQLITE_OK) return;
        }
    }
    // An intact file that cannot be opened for writing stays as it is; what can be read of it
    // is shown, and changes live in memory.
    std::string readError;
    if (std::optional<std::vector<StoreEntry>> readable = ReadEntries(folder_, &readError))
        for (StoreEntry& entry : *readable) entries_.insert_or_assign(std::move(entry.key), std::move(entry.value));
    Log::Error("Preference file " + path_ + " cannot be opened for writing (" + error.message +
               "); preferences are kept in memory only.");
    db_.reset();
    // An empty path goes with having no database: Write returns before it would use either.
    path_.clear();
}

const KeyValueStore::Value* KeyValueStore::Find(std::string_view key) const {
    const auto it = entries_.find(key);
    // Points into the map, so the result must be used before the entry is changed; the getters
    // copy from it at once.
    return it == entries_.end() ? nullptr : &it->second;
}

void KeyValueStore::Write(std::string_view key, const Value& value) {
    // Searches with the view first, so that a key string is built only for a new entry. The map is
    // updated before the database, and a failed row write leaves the new value readable.
    if (auto it = entries_.find(key); it != entries_.end()) {
        it->second = value;
    } else {
        entries_.emplace(std::string(key), value);
    }
    if (!db_) return;
    sqlite3_stmt* stmt = db_->upsert;
    // An empty view may have no data pointer, which SQLite would bind as NULL.
    sqlite3_bind_text(stmt, 1, key.empty() ? "" : key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    // The variant's index is stored as the kind, and LoadEntries casts it back to StoreValueKind.
    // The order of the alternatives must keep matching the enumerators, or saved rows would be
    // read as another type.
    sqlite3_bind_int(stmt, 2, static_cast<int>(value.index()));
    if (const auto* text = std::get_if<std::string>(&value)) {
        // SQLITE_STATIC makes SQLite use the caller's bytes without a copy; they must stay alive
        // until the bindings are cleared at the end of this method.
        sqlite3_bind_text(stmt, 3, text->data(), static_cast<int>(text->size()), SQLITE_STATIC);
    } else if (const auto* number = std::get_if<std::int32_t>(&value)) {
        sqlite3_bind_int(stmt, 3, *number);
    } else {
        // Each finite float fits a double exactly, so the cast in LoadEntries gives the same
        // number back.
        sqlite3_bind_double(stmt, 3, std::get<float>(value));
    }
    const int rc = sqlite3_step(stmt);
    if (rc != SQLITE_DONE) {
        Log::Error("Preference entry \"" + std::string(key) + "\" could not be written to " + path_ + " (" +
                   sqlite3_errmsg(db_->db) + "); it is kept in memory.");
    }
    // Needed after a failure too: SQLite refuses new bindings on a statement that has been stepped
    // but not reset.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
    Write(key, std::string(value));
}
void KeyValueStore::SetInt(std::string_view key, std::int32_t value) {
    Write(key, value);
}
void KeyValueStore::SetFloat(std::string_view key, float value) {
    Write(key, value);
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view fallback) const {
    const Value* v = Find(key);
    // Nothing is converted between kinds. After SetInt("lives", 3), GetString("lives", "none")
    // answers "none", just as for a missing key.
    const auto* text = v ? std::get_if<std::string>(v) : nullptr;
    return text ? *text : std::string(fallback);
}

std::int32_t KeyValueStore::GetInt(std::string_view key, std::int32_t fallback) const {
    const Value* v = Find(key);
    const auto* number = v ? std::get_if<std::int32_t>(v) : nullptr;
    return number ? *number : fallback;
}

float KeyValueStore::GetFloat(std::string_view key, float fallback) const {
    const Value* v = Find(key);
    const auto* number = v ? std::get_if<float>(v) : nullptr;
    return number ? *number : fallback;
}

bool KeyValueStore::HasKey(std::string_view key) const {
    // True for a value of any kind, so a getter of another type may still answer its fallback.
    return Find(key) != nullptr;
}

std::vector<StoreEntry> KeyValueStore::Entries() const {
    std::vector<StoreEntry> all;
    all.reserve(entries_.size());
    for (const auto& [key, value] : entries_) all.push_back({key, value});
    // Sorted here so that the result does not depend on the map's own order.
    std::sort(all.begin(), all.end(), [](const StoreEntry& a, const StoreEntry& b) { return a.key < b.key; });
    return all;
}

std::optional<std::vector<StoreEntry>> KeyValueStore::ReadEntries(const std::string& folder,
                                                                  std::string* error) {
    const std::string path = (fs::path(folder) / kFileName).string();
    auto fail = [&](std::string reason) -> std::optional<std::vector<StoreEntry>> {
        // The caller may pass null when the reason does not matter.
        if (error) *error = path + ": " + reason;
        return std::nullopt;
    };
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return fail("no preference store");
    // A store without its journal files is read as immutable, so that the reading leaves none
    // behind; with them (a game is running) the reader shares them.
    const bool journal = fs::exists(path + "-wal", ec) || fs::exists(path + "-shm", ec);
    // A folder "/p#1" begins the address as "file:/p%231/"; unescaped, the '#' would end the path
    // there.
    const std::string uri = "file:" + UriPath(path) + (journal ? "?mode=ro" : "?mode=ro&immutable=1");
    // A local object, so the connection closes on each return below, after the error text has been
    // copied.
    Database db;
    int rc = sqlite3_open_v2(uri.c_str(), &db.db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (rc != SQLITE_OK) return fail(ErrorOf(db.db, rc).message);
    sqlite3_busy_timeout(db.db, 2000);
    std::string check;
    if ((rc = QueryText(db.db, "PRAGMA quick_check", &check)) != SQLITE_OK)
        return fail(ErrorOf(db.db, rc).message);
    if (check != "ok") return fail(check);
    // An ordered map gives the entries by ascending key, the same order as Entries.
    std::map<std::string, Value> loaded;
    if ((rc = LoadEntries(db.db, loaded)) != SQLITE_OK) return fail(ErrorOf(db.db, rc).message);
    std::vector<StoreEntry> all;
    all.reserve(loaded.size());
    for (auto& [key, value] : loaded) all.push_back({key, std::move(value)});
    return all;
}

bool KeyValueStore::IsPersistent() const {
    return db_ != nullptr;
}

KeyValueStore& KeyValueStore::Shared() {
    auto& store = SharedStore();
    if (!store) store = std::make_unique<KeyValueStore>(SharedFolder());
    return *store;
}

void KeyValueStore::SetSharedFolder(std::string folder) {
    FolderOverride() = std::move(folder);
    // A store already in use is closed and reopened in the new folder, which ends references
    // obtained from Shared earlier. Otherwise the folder is only remembered for the first use.
    if (SharedStore()) {
        CloseShared();
        Shared();
    }
}

void KeyValueStore::CloseShared() {
    // Destroying the store closes its database; the next call to Shared opens it again and reloads
    // the rows.
    SharedStore().reset();
}

std::string KeyValueStore::SharedFolder() {
    // The override comes first, then the environment variable, where an empty one counts as unset,
    // and last SDL's folder for the user.
    if (FolderOverride()) return *FolderOverride();
    if (const char* env = std::getenv("ZORVAT_PREFS_DIR"); env && *env) return env;
    char* pref = SDL_GetPrefPath("Corvane", "Zorvat");
    if (!pref) {
        Log::Error(std::string("No preference folder is available (") + SDL_GetError() +
                   "); preferences are kept in memory only.");
        // The empty name makes Open return early, which leaves the store in memory.
        return {};
    }
    // Copied before the release, since SDL allocated the text and the caller has to free it.
    std::string folder = pref;
    SDL_free(pref);
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    // Trailing slashes are gone by now, "/a/b/" having become "/a/b", while a lone "/" is kept.
    return folder;
}

}  // namespace engine
