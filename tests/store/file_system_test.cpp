// The file layer refuses what is no file to read whole: folders, devices, pipes and files above
// the size limit, each named in the log.
#include "engine/store/file_system.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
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

}  // namespace
