/*
 * Reads, maps, replaces and lists files. ReadFile goes through SDL, while the other operations use
 * POSIX calls or std::filesystem and so need a path on the disk. Failures come back as an empty
 * result or false, and the file system queries take an error code instead of throwing.
 */
#include "engine/store/file_system.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/core/log.h"

namespace engine {

namespace fs = std::filesystem;

std::optional<std::string> FileSystem::ReadFile(const std::string& path) {
    // Files on the disk are checked first; a path SDL alone knows (an Android package) is not.
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (fs::is_directory(status)) {
        Log::Error("Cannot read " + path + ": it is a folder");
        return std::nullopt;
    }
    // Opening a FIFO could block until a writer appears, so special files are refused before the
    // open. A path that is not found passes this test and is left to SDL.
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        Log::Error("Cannot read " + path + ": it is not a regular file");
        return std::nullopt;
    }
    auto tooLarge = [&] {
        // Shifting right by 20 bits turns bytes into megabytes: 64 << 20 is shown as 64.
        Log::Error("Cannot read " + path + ": it is larger than " + std::to_string(kMaxReadBytes >> 20) +
                   " MB");
        return std::nullopt;
    };
    // SDL_RWops reads plain files here and the application package on Android.
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) return std::nullopt;
    const Sint64 size = SDL_RWsize(file);
    if (size > kMaxReadBytes) {
        SDL_RWclose(file);
        return tooLarge();
    }
    std::string data;
    // The reported size only saves reallocations. SDL gives a negative size when it does not know
    // it, and the loop below then still reads until nothing more comes.
    if (size > 0) data.reserve(static_cast<std::size_t>(size));
    char buffer[16384];
    for (;;) {
        std::size_t n = SDL_RWread(file, buffer, 1, sizeof(buffer));
        if (n == 0) break;
        // The size may grow while the file is read.
        if (static_cast<std::int64_t>(data.size() + n) > kMaxReadBytes) {
            SDL_RWclose(file);
            return tooLarge();
        }
        data.append(buffer, n);
    }
    SDL_RWclose(file);
    return data;
}

std::optional<MappedFile> FileSystem::MapFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);  // a FIFO never blocks
    if (fd < 0) return std::nullopt;
    struct stat info {};
    void* mapped = MAP_FAILED;
    // The open descriptor is examined, not the path, so the checks hold for the very file that is
    // mapped. Empty files are left out because mmap rejects a length of zero. A private mapping
    // may be writable although the descriptor is read-only: written pages become copies in memory.
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0)
        mapped = ::mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ | PROT_WRITE, MAP_PRIVATE,
                        fd, 0);
    ::close(fd);  // the mapping keeps the file
    if (mapped == MAP_FAILED) return std::nullopt;
    const auto size = static_cast<std::size_t>(info.st_size);
    // The deleter carries the size, since munmap needs the length as well as the address.
    return MappedFile{std::shared_ptr<std::uint8_t>(static_cast<std::uint8_t*>(mapped),
                                                    [size](std::uint8_t* p) { ::munmap(p, size); }),
                      size};
}

bool FileSystem::WriteFileAtomically(const std::string& path, std::string_view data, std::string& error) {
    const fs::path target(path);
    // A device or a folder is never replaced by a file.
    std::error_code ec;
    if (const fs::file_status status = fs::status(target, ec);
        fs::exists(status) && !fs::is_regular_file(status)) {
        error = path + " is not a regular file";
        return false;
    }
    // The temporary file must lie in the target's own folder, because rename cannot move a file
    // from one file system to another.
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    // For "saves/a.json" the pattern is "saves/.a.json.XXXXXX"; mkstemp replaces the X's in this
    // very string, which later names the file to rename or remove.
    std::string temporary = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        error = "cannot make a file in " + folder.string() + ": " + std::strerror(errno);
        return false;
    }
    // Builds its message from errno, so a caller that closes the descriptor first must put the
    // original errno back.
    auto fail = [&](const char* step) {
        error = std::string(step) + " " + temporary + ": " + std::strerror(errno);
        ::unlink(temporary.c_str());
        return false;
    };
    // One write may take only part of the data: after 10 of 25 bytes the next call starts at byte
    // 10. A call interrupted by a signal is simply repeated.
    for (std::size_t written = 0; written < data.size();) {
        const ssize_t n = ::write(fd, data.data() + written, data.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write that returns zero sets no errno, so an I/O error is filled in to give the
            // message a reason.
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
    // With a umask of 022 the file gets mode 0644. The data is forced to the disk before the
    // rename, so that the new name cannot outlive a system crash while its contents do not.
    if (::fchmod(fd, 0666 & ~mask) != 0 || ::fsync(fd) != 0) {
        const int cause = errno;
        ::close(fd);
        errno = cause;
        return fail("cannot write");
    }
    if (::close(fd) != 0) return fail("cannot close");
    // Rename swaps the name in one step: a reader opening the path finds the old file or the
    // complete new one.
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
    // A folder that cannot be opened sets the error code and ends the loop at once; an error
    // midway keeps the names found so far.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (it->is_regular_file(typeError)) names.push_back(it->path().filename().generic_string());
    }
    return names;
}

namespace {

// Passes the same root down through the recursion, so that each path is relative to the starting
// folder: with root "data", the file "data/charts/a.json" is listed as "charts/a.json".
void ListBelow(const fs::path& root, const fs::path& folder, std::vector<std::string>& paths) {
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    std::vector<fs::path> folders;
    for (fs::directory_iterator end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        // Links to folders are not followed, as a plain recursive listing does not follow them.
        if (it->is_directory(typeError) && !it->is_symlink(typeError))
            folders.push_back(it->path());
        else if (it->is_regular_file(typeError))
            paths.push_back(it->path().lexically_relative(root).generic_string());
    }
    if (ec)
        Log::Warning("Cannot list the folder " + folder.string() + " (" + ec.message() + "); it is skipped");
    // Subfolders are visited after the folder itself has been read, also those found before a
    // listing error.
    for (const fs::path& inner : folders) ListBelow(root, inner, paths);
}

}  // namespace

std::vector<std::string> FileSystem::ListFilesRecursive(const std::string& folder) {
    std::vector<std::string> paths;
    // Without this check a missing folder would log a warning in ListBelow instead of quietly
    // giving an empty list.
    if (IsDirectory(folder)) ListBelow(folder, folder, paths);
    return paths;
}

}  // namespace engine
