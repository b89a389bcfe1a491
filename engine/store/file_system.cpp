#include "engine/store/file_system.h"

#include <SDL.h>

#include <filesystem>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

std::optional<std::string> FileSystem::ReadFile(const std::string& path) {
    // SDL_RWops reads plain files here and the application package on Android.
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) return std::nullopt;
    std::string data;
    Sint64 size = SDL_RWsize(file);
    if (size > 0) data.reserve(static_cast<std::size_t>(size));
    char buffer[16384];
    for (;;) {
        std::size_t n = SDL_RWread(file, buffer, 1, sizeof(buffer));
        if (n == 0) break;
        data.append(buffer, n);
    }
    SDL_RWclose(file);
    return data;
}

bool FileSystem::IsFile(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool FileSystem::IsDirectory(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

std::vector<std::string> FileSystem::ListFiles(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (it->is_regular_file(typeError)) names.push_back(it->path().filename().generic_string());
    }
    return names;
}

std::vector<std::string> FileSystem::ListFilesRecursive(const std::string& folder) {
    std::vector<std::string> paths;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (it->is_regular_file(typeError))
            paths.push_back(it->path().lexically_relative(folder).generic_string());
    }
    return paths;
}

}  // namespace engine
