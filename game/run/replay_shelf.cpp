/*
 * Holds one saver callback and uses it to store replays. Save makes the folder, picks a free file
 * name and leaves the writing itself to the callback, so it fails early when none is installed.
 */
#include "game/run/replay_shelf.h"

#include <cctype>
#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/store/key_value_store.h"

namespace ZorvatGameplay {
namespace {

ReplayShelf::Saver& Shelf() {
    static ReplayShelf::Saver saver;
    return saver;
}

}  // namespace

void ReplayShelf::Install(Saver saver) {
    Shelf() = std::move(saver);
}

void ReplayShelf::Clear() {
    Shelf() = nullptr;
}

bool ReplayShelf::Available() {
    return static_cast<bool>(Shelf());
}

std::string ReplayShelf::FileName(const std::string& songID, std::time_t when) {
    std::string name;
    // The cast is needed because std::isalnum is undefined for negative values, which a plain char
    // of a non-ASCII id can hold. "My Song#1" becomes "My_Song_1".
    for (const char c : songID)
        name += std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' ? c : '_';
    if (name.empty()) name = "run";
    std::tm utc{};
    gmtime_r(&when, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "-%Y%m%d-%H%M%S.zrep", &utc);
    return name + stamp;
}

std::optional<std::string> ReplayShelf::Save(const std::string& songID, std::string& error) {
    if (!Shelf()) {
        error = "this run cannot be replayed";
        return std::nullopt;
    }
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(engine::KeyValueStore::SharedFolder()) / "Replays";
    std::error_code ec;
    // This overload reports failure through ec instead of throwing; a folder that already exists
    // is no error.
    fs::create_directories(folder, ec);
    if (ec) {
        error = "cannot make " + folder.string() + ": " + ec.message();
        return std::nullopt;
    }
    // Runs saved within the same second keep a file each.
    const std::string name = FileName(songID, std::time(nullptr));
    fs::path path = folder / name;
    // Cuts the five characters of ".zrep" and puts the number before them, counting up from 2
    // until a name is free.
    for (int n = 2; fs::exists(path, ec); ++n)
        path = folder / (name.substr(0, name.size() - 5) + "-" + std::to_string(n) + ".zrep");
    if (!Shelf()(path.string(), error)) return std::nullopt;
    return path.string();
}

}  // namespace ZorvatGameplay
