/*
 * Finds the file behind a slash-separated resource path given without its extension, after
 * refusing absolute paths, backslashes and empty, "." or ".." parts.
 */
#include "engine/audio/resource_path.h"

#include <filesystem>

namespace engine::detail {
namespace {

bool IsSafe(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
    std::size_t start = 0;
    // The bound includes size() so that a trailing slash is refused: for "a/" start reaches 2 and
    // the part there is empty.
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

}  // namespace

std::optional<std::string> FindAudioFile(std::string_view resourcePath) {
    if (!IsSafe(resourcePath)) return std::nullopt;
    // The root is the outer loop, so an .ogg in the first root wins over a .wav in the second.
    for (const char* root : {ZORVAT_SOURCE_DIR "/assets", ZORVAT_BINARY_DIR "/generated-assets"}) {
        for (const char* extension : {".wav", ".ogg"}) {
            std::string file = std::string(root) + "/" + std::string(resourcePath) + extension;
            std::error_code error;
            if (std::filesystem::is_regular_file(file, error)) return file;
        }
    }
    return std::nullopt;
}

}  // namespace engine::detail
