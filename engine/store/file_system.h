#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The engine's file layer: every asset and data file is read through here, so that a port
/// (an Android package, say) changes this one place.
class FileSystem {
public:
    /// Largest file ReadFile reads: far above any chart, text or data asset of the game.
    static constexpr std::int64_t kMaxReadBytes = 64 << 20;

    /// The whole file, or none when it cannot be opened or read. A folder, a device and a file
    /// above kMaxReadBytes are refused with an error naming the file.
    static std::optional<std::string> ReadFile(const std::string& path);
    /// Fills `parts` in turn from a file that holds exactly as many bytes as they do together,
    /// reading straight into them (a large texture is not copied twice). False, with nothing
    /// logged, when the file is missing, of another size, not a regular file or cannot be read.
    static bool ReadParts(const std::string& path, std::initializer_list<std::span<char>> parts);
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
