// The file layer refuses what is no file to read whole: folders, devices, pipes and files above
// the size limit, each named in the log. A mapped file shows the file's bytes and keeps what is
// written to it in memory.
#include "engine/store/file_system.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/core/log.h"

namespace {

namespace fs = std::filesystem;
using engine::FileSystem;

TEST(FileSystem, ReadFileRefusesFoldersDevicesAndOversizedFilesByName) {
    const fs::path folder = fs::temp_directory_path() / ("zorvat-files-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path huge = folder / "huge.json", fifo = folder / "pipe.json", fine = folder / "fine.json";
    std::ofstream(huge).close();
    fs::resize_file(huge, static_cast<std::uintmax_t>(FileSystem::kMaxReadBytes) + 1);  // sparse
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::ofstream(fine) << "{}";

    struct Case {
        std::string path, reason;
    };
    for (const Case& c :
         {Case{folder.string(), "it is a folder"}, Case{"/dev/zero", "it is not a regular file"},
          Case{fifo.string(), "it is not a regular file"}, Case{huge.string(), "it is larger than 64 MB"}}) {
        SCOPED_TRACE(c.path);
        engine::LogCapture log;
        EXPECT_EQ(FileSystem::ReadFile(c.path), std::nullopt);
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "Cannot read " + c.path + ": " + c.reason), 1);
    }
    engine::LogCapture log;
    EXPECT_EQ(FileSystem::ReadFile(fine.string()), "{}");
    EXPECT_EQ(FileSystem::ReadFile((folder / "missing.json").string()), std::nullopt);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0) << "a missing file is the caller's to report";
    fs::remove_all(folder);
}

TEST(FileSystem, MapFileShowsARegularFileAndKeepsWritesOutOfIt) {
    const fs::path folder = fs::temp_directory_path() / ("zorvat-map-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path fifo = folder / "pipe.rgba", empty = folder / "empty.rgba", fine = folder / "fine.rgba";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::ofstream(empty).close();
    std::ofstream(fine) << "pixels";
    engine::LogCapture log;
    // A pipe with no writer is refused at once, not waited on.
    for (const fs::path& refused : {folder, fs::path("/dev/zero"), fifo, empty, folder / "missing.rgba"})
        EXPECT_FALSE(FileSystem::MapFile(refused.string()).has_value()) << refused;
    EXPECT_EQ(log.Entries().size(), 0u) << "the caller says what it wanted";

    std::optional<engine::MappedFile> mapped = FileSystem::MapFile(fine.string());
    ASSERT_TRUE(mapped.has_value());
    ASSERT_EQ(mapped->size, 6u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(mapped->data.get()), mapped->size), "pixels");
    mapped->data.get()[0] = 'P';
    EXPECT_EQ(FileSystem::ReadFile(fine.string()), "pixels");
    fs::remove_all(folder);
}

}  // namespace
