#pragma once

// A preference store of the test's own while it lives: settings a test changes never reach the
// tests that run beside it, in other processes, on the test program's shared folder.

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/store/key_value_store.h"

namespace zorvat::testing {

class PrivatePrefs {
public:
    PrivatePrefs()
        : folder_(std::filesystem::temp_directory_path() /
                  ("zorvat-private-prefs-" + std::to_string(::getpid()))),
          previous_(engine::KeyValueStore::SharedFolder()) {
        std::filesystem::remove_all(folder_);
        engine::KeyValueStore::SetSharedFolder(folder_.string());
    }
    ~PrivatePrefs() {
        engine::KeyValueStore::SetSharedFolder(previous_);
        std::filesystem::remove_all(folder_);
    }
    PrivatePrefs(const PrivatePrefs&) = delete;
    PrivatePrefs& operator=(const PrivatePrefs&) = delete;

private:
    std::filesystem::path folder_;
    std::string previous_;
};

/// The shared store opened on `folder` while it lives, the folder left as it is, then the
/// previous store again: for a test that seeds or reads the store of a `zorvat --prefs-dir` run.
class SharedPrefsIn {
public:
    explicit SharedPrefsIn(const std::filesystem::path& folder)
        : previous_(engine::KeyValueStore::SharedFolder()) {
        engine::KeyValueStore::SetSharedFolder(folder.string());
    }
    ~SharedPrefsIn() { engine::KeyValueStore::SetSharedFolder(previous_); }
    SharedPrefsIn(const SharedPrefsIn&) = delete;
    SharedPrefsIn& operator=(const SharedPrefsIn&) = delete;

private:
    std::string previous_;
};

}  // namespace zorvat::testing
