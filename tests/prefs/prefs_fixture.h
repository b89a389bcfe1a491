#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/store/key_value_store.h"

// Gives every test a fresh, empty store in a folder of its own.
class FreshStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = std::filesystem::temp_directory_path() / ("zorvat-prefs-" + std::to_string(getpid())) /
                  (std::string(info->test_suite_name()) + "." + info->name());
        std::filesystem::remove_all(folder_);
        engine::KeyValueStore::SetSharedFolder(folder_.string());
    }
    void TearDown() override {
        engine::KeyValueStore::CloseShared();
        std::filesystem::remove_all(folder_.parent_path());
    }
    static engine::KeyValueStore& Store() { return engine::KeyValueStore::Shared(); }
    // Closes and reopens the store, as a second launch of the game does.
    void Relaunch() { engine::KeyValueStore::SetSharedFolder(folder_.string()); }

private:
    std::filesystem::path folder_;
};
