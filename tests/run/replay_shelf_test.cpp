// The end screen's shelf of replays: a file name no song id can lead elsewhere, a save into the
// data folder's "Replays", and the reasons when there is nothing to save or no folder to save in.
#include "game/run/replay_shelf.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/store/key_value_store.h"
#include "tests/support/private_prefs.h"

namespace {

namespace fs = std::filesystem;
using ZorvatGameplay::ReplayShelf;

TEST(ReplayShelf, TheFileNameKeepsOnlySafeCharactersOfTheSong) {
    const std::time_t when = 1798243200;  // 2026-12-26 00:00:00 UTC
    const struct {
        const char* song;
        const char* name;
    } cases[] = {
        {"Clock", "Clock-20261226-000000.zrep"},
        {"Red Giant", "Red_Giant-20261226-000000.zrep"},
        {"../../etc/x", "______etc_x-20261226-000000.zrep"},
        {"", "run-20261226-000000.zrep"},
    };
    for (const auto& c : cases) EXPECT_EQ(ReplayShelf::FileName(c.song, when), c.name) << c.song;
}

TEST(ReplayShelf, SavesIntoTheDataFolderOrSaysWhyNot) {
    zorvat::testing::PrivatePrefs prefs;
    ReplayShelf::Clear();
    std::string error;
    EXPECT_FALSE(ReplayShelf::Available());
    EXPECT_FALSE(ReplayShelf::Save("Clock", error));
    EXPECT_EQ(error, "this run cannot be replayed");

    std::string written;
    ReplayShelf::Install([&](const std::string& path, std::string&) {
        std::ofstream(path) << "zorvat-replay 1\n";
        written = path;
        return true;
    });
    ASSERT_TRUE(ReplayShelf::Available());
    const auto path = ReplayShelf::Save("Clock", error);
    ASSERT_TRUE(path) << error;
    EXPECT_EQ(*path, written);
    EXPECT_EQ(fs::path(*path).parent_path(), fs::path(engine::KeyValueStore::SharedFolder()) / "Replays");
    EXPECT_TRUE(fs::is_regular_file(*path));
    // A save within the same second as another keeps the other: files stand for this second and
    // the next, so that the clock may turn during the save.
    const fs::path replays = fs::path(*path).parent_path();
    const std::time_t now = std::time(nullptr);
    for (const std::time_t when : {now, now + 1})
        std::ofstream(replays / ReplayShelf::FileName("Clock", when)) << "kept";
    const auto second = ReplayShelf::Save("Clock", error);
    ASSERT_TRUE(second) << error;
    EXPECT_TRUE(second->ends_with("-2.zrep")) << *second;
    for (const std::time_t when : {now, now + 1}) {
        std::ifstream kept(replays / ReplayShelf::FileName("Clock", when));
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "kept");
    }

    // A file where the folder should be: the reason names it.
    fs::remove_all(fs::path(engine::KeyValueStore::SharedFolder()) / "Replays");
    std::ofstream(fs::path(engine::KeyValueStore::SharedFolder()) / "Replays") << "in the way";
    EXPECT_FALSE(ReplayShelf::Save("Clock", error));
    EXPECT_NE(error.find("cannot make "), std::string::npos) << error;

    // The saver's own failure comes through as it is.
    ReplayShelf::Install([](const std::string&, std::string& why) {
        why = "disk full";
        return false;
    });
    fs::remove(fs::path(engine::KeyValueStore::SharedFolder()) / "Replays");
    EXPECT_FALSE(ReplayShelf::Save("Clock", error));
    EXPECT_EQ(error, "disk full");
    ReplayShelf::Clear();
}

}  // namespace
