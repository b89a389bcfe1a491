/*
 * Gives a test its own resource folders: numbered roots under one temporary folder, handed to the
 * resource store and deleted when the object dies. Changing the roots, or a file through Write or
 * Remove, is followed by a rescan of the data assets. The destructor goes back to the default
 * roots, not to those set before, so the lifetimes of two objects should not overlap.
 */
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/store/data_assets.h"
#include "engine/store/resource_store.h"

namespace zorvat::testing {

/// A throw-away resource root (or two) that the resource store uses while the object lives.
class TempAssets {
public:
    explicit TempAssets(int rootCount = 1) {
        static int counter = 0;
        base_ = std::filesystem::temp_directory_path() /
                ("zorvat-assets-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // An earlier process with the same id may have left its folder behind.
        std::filesystem::remove_all(base_);
        std::vector<std::string> roots;
        for (int i = 0; i < rootCount; ++i) {
            std::filesystem::create_directories(base_ / std::to_string(i));
            roots.push_back((base_ / std::to_string(i)).string());
        }
        engine::ResourceStore::SetRoots(roots);
        engine::DataAssets::Rescan();
    }
    ~TempAssets() {
        engine::ResourceStore::UseDefaultRoots();
        engine::DataAssets::Rescan();
        // With an error code, a file system failure is not thrown; an exception leaving a
        // destructor would end the program.
        std::error_code ec;
        std::filesystem::remove_all(base_, ec);
    }
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    /// Writes `text` to `relative` (with its extension) below root `root`.
    std::string Write(const std::string& relative, const std::string& text, int root = 0) {
        std::filesystem::path file = base_ / std::to_string(root) / relative;
        std::filesystem::create_directories(file.parent_path());
        // The unnamed stream closes at the end of this statement, so the text is written out
        // before the rescan.
        std::ofstream(file, std::ios::binary) << text;
        engine::DataAssets::Rescan();
        return file.string();
    }
    /// The folder of root `root`.
    std::filesystem::path Root(int root = 0) const { return base_ / std::to_string(root); }
    void Remove(const std::string& relative, int root = 0) {
        std::filesystem::remove(base_ / std::to_string(root) / relative);
        engine::DataAssets::Rescan();
    }

private:
    std::filesystem::path base_;
};

}  // namespace zorvat::testing
