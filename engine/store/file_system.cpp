#include "engine/store/file_system.h"

#include <SDL.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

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

bool FileSystem::WriteFileAtomically(const std::string& path, std::string_view data, std::string& error) {
    const fs::path target(path);
    // A device or a folder is never replaced by a file.
    std::error_code ec;
    if (const fs::file_status status = fs::status(target, ec); fs::exists(status) && !fs::is_regular_file(status)) {
        error = path + " is not a regular file";
        return false;
    }
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::string temporary = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        error = "cannot make a file in " + folder.string() + ": " + std::strerror(errno);
        return false;
    }
    auto fail = [&](const char* step) {
        error = std::string(step) + " " + temporary + ": " + std::strerror(errno);
        ::unlink(temporary.c_str());
        return false;
    };
    for (std::size_t written = 0; written < data.size();) {
        const ssize_t n = ::write(fd, data.data() + written, data.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            const int cause = errno;
            ::close(fd);
            errno = cause;
            return fail("cannot write");
        }
        written += static_cast<std::size_t>(n);
    }
    // mkstemp makes the file private; a written file gets the usual permissions.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    if (::fchmod(fd, 0666 & ~mask) != 0 || ::fsync(fd) != 0) {
        const int cause = errno;
        ::close(fd);
        errno = cause;
        return fail("cannot write");
    }
    if (::close(fd) != 0) return fail("cannot close");
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        error = "cannot replace " + path + ": " + std::strerror(errno);
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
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
