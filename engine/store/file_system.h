#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A file's bytes mapped into memory by FileSystem::MapFile; unmapped when the last copy goes.
struct MappedFile {
    std::shared_ptr<std::uint8_t> data;
    std::size_t size = 0;
};

/// The engine's file layer: every asset and data file is read through here, so that a port
/// (an Android package, say) changes this one place.
class FileSystem {
public:
    /// Largest file ReadFile reads: far above any chart, text or data asset of the game.
    static constexpr std::int64_t kMaxReadBytes = 64 << 20;

    /// The whole file, or none when it cannot be opened or read. A folder, a device and a file
    /// above kMaxReadBytes are refused with an error naming the file.
    static std::optional<std::string> ReadFile(const std::string& path);
    /// The bytes of a regular file, mapped into memory: a page is read from the file when it
    /// is first touched, so that a large texture costs only what is used of it, and writes stay
    /// in memory. None, with nothing logged, when the file is missing, empty, not a regular file
    /// or cannot be mapped.
    static std::optional<MappedFile> MapFile(const std::string& path);
    /// Replaces `path` with `data` whole or not at all: writes a temporary file beside it,
    /// checks every write and the close, then renames it over `path`. On failure (also when
    /// `path` is a folder or a device) the old file is untouched, the temporary one is gone and
    /// `error` says why.
    static bool WriteFileAtomically(const std::string& path, std::string_view data, std::string& error);
    static bool IsFile(const std::string& path);
    static bool IsDirectory(const std::string& path);
    /// Names of the regular files directly inside `folder`, in no particular order; empty when
    /// the folder does not exist.
    static std::vector<std::string> ListFiles(const std::string& folder);
    /// Paths relative to `folder`, with '/' separators, of every regular file below it. A folder
    /// that cannot be listed is skipped with a warning naming it; the rest is listed.
    static std::vector<std::string> ListFilesRecursive(const std::string& folder);
};

}  // namespace engine
