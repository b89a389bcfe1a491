// The SQLite key-value store: persistence, kinds, damaged files, unusable folders, and no lost
// write when the process is killed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/store/key_value_store.h"
#include "tests/support/killed_writer.h"

namespace {

namespace fs = std::filesystem;
using engine::KeyValueStore;
using engine::LogCapture;
using engine::LogLevel;

// Each test gets its own folder, named after the process and the test, so parallel runs do not
// share a database. The folder is only cleared here, not created: a store has to create it itself,
// and tests that put files there first create it on their own.
class KeyValueStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = (fs::temp_directory_path() / ("zorvat-store-" + std::to_string(getpid())) / info->name())
                     .string();
        fs::remove_all(folder);
    }
    // Removes the parent, the folder named after the process, so nothing is left behind in the
    // temporary directory.
    void TearDown() override { fs::remove_all(fs::path(folder).parent_path()); }

    std::string File() const { return (fs::path(folder) / KeyValueStore::kFileName).string(); }

    std::string folder;
};

// The first store is closed at the end of its block, so every value read afterwards has to come
// from the file.
TEST_F(KeyValueStoreTest, EntriesOfEveryKindSurviveReopening) {
    // The quote and the SQL behind it would end the statement if the key were pasted into its
    // text. Getting the value back under this key, with the other entries intact, shows that it is
    // handled as data.
    const std::string sqlKey = "k'); DROP TABLE entries; --";
    {
        KeyValueStore store(folder);
        ASSERT_TRUE(store.IsPersistent());
        store.SetString("name", "Zorvat");
        // The smallest int is written as a subtraction because 2147483648 does not fit in an int.
        store.SetInt("score", -2147483647 - 1);
        store.SetFloat("volume", 0.1f);
        store.SetString(sqlKey, "x\"'\n;");
        store.SetString("", "empty key");
        // The second write to the same key replaces both the value and its kind, so GetInt later
        // answers its fallback 7.
        store.SetInt("changes", 1);
        store.SetString("changes", "now a text");
    }
    KeyValueStore store(folder);
    EXPECT_EQ(store.GetString("name"), "Zorvat");
    EXPECT_EQ(store.GetInt("score"), -2147483647 - 1);
    // The comparison is exact on purpose: a float must come back unchanged, not merely close.
    EXPECT_EQ(store.GetFloat("volume"), 0.1f);
    EXPECT_EQ(store.GetString(sqlKey), "x\"'\n;");
    EXPECT_EQ(store.GetString(""), "empty key");
    EXPECT_EQ(store.GetString("changes"), "now a text");
    EXPECT_EQ(store.GetInt("changes", 7), 7);
    // Seven writes leave six entries, because "changes" was written twice.
    EXPECT_EQ(store.Entries().size(), 6u);
}

// Kinds are not converted into each other: the text "5" is no int, and the int 5 is no float, so
// each getter answers the fallback it was given.
TEST_F(KeyValueStoreTest, MissingKeysAndOtherKindsAnswerTheFallback) {
    KeyValueStore store(folder);
    store.SetInt("n", 5);
    store.SetString("t", "5");
    EXPECT_FALSE(store.HasKey("missing"));
    EXPECT_TRUE(store.HasKey("n"));
    EXPECT_EQ(store.GetString("missing"), "");
    EXPECT_EQ(store.GetString("missing", "dflt"), "dflt");
    EXPECT_EQ(store.GetString("n", "dflt"), "dflt");
    EXPECT_EQ(store.GetInt("t", -1), -1);
    EXPECT_EQ(store.GetFloat("n", 2.5f), 2.5f);
    EXPECT_EQ(store.GetInt("n", -1), 5);
}

// The damaged file is moved aside under a new name with its bytes unchanged, and a working store
// takes its place and keeps what is written to it.
TEST_F(KeyValueStoreTest, DamagedFileIsSetAsideAndAFreshStoreIsUsed) {
    fs::create_directories(folder);
    const std::string garbage = "this is not a database, only forty-odd bytes of text";
    std::ofstream(File(), std::ios::binary) << garbage;
    // A journal left beside the damaged file must not keep the fresh store from opening or
    // working.
    std::ofstream(File() + "-wal", std::ios::binary) << "stale journal";

    LogCapture log;
    {
        KeyValueStore store(folder);
        ASSERT_TRUE(store.IsPersistent());
        EXPECT_FALSE(store.HasKey("anything"));
        store.SetInt("after", 3);
    }

    // The whole name has to match, with eight digits, a hyphen and six digits after "damaged-", so
    // the database itself and any file with a further suffix are not counted.
    std::vector<fs::path> aside;
    for (const auto& e : fs::directory_iterator(folder))
        if (std::regex_match(e.path().filename().string(), std::regex(R"(prefs\.db\.damaged-\d{8}-\d{6})")))
            aside.push_back(e.path());
    ASSERT_EQ(aside.size(), 1u);
    std::ifstream in(aside[0], std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), garbage);

    // The single error has to name both the original file and the place it was moved to, so that a
    // user can find the old data.
    ASSERT_EQ(log.CountLevel(LogLevel::Error), 1);
    const std::string& message = log.Entries().front().message;
    EXPECT_NE(message.find(File()), std::string::npos) << message;
    EXPECT_NE(message.find(aside[0].string()), std::string::npos) << message;

    KeyValueStore reopened(folder);
    EXPECT_EQ(reopened.GetInt("after"), 3);
}

// The folder has to exist, because directory_iterator throws otherwise.
bool HasDamagedCopy(const std::string& folder) {
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().filename().string().find(".damaged-") != std::string::npos) return true;
    return false;
}

// Reads in binary mode so that the comparison covers the exact bytes. A file that cannot be opened
// gives an empty string.
std::string Bytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A healthy file that cannot be opened for writing is no damaged file: it stays where it is, its
// entries are shown, and the error names the cause.
TEST_F(KeyValueStoreTest, AnIntactFileThatCannotBeOpenedIsKeptAsItIs) {
    {
        KeyValueStore store(folder);
        store.SetInt("best", 42);
    }
    // Taken after the first store has closed, so this is the finished state that the failed
    // opening must leave untouched.
    const std::string before = Bytes(File());
    fs::create_directory(File() + "-wal");  // the journal cannot be made
    {
        LogCapture log;
        KeyValueStore store(folder);
        EXPECT_FALSE(store.IsPersistent());
        ASSERT_EQ(log.CountLevel(LogLevel::Error), 1);
        const std::string& message = log.Entries().front().message;
        EXPECT_NE(message.find(File() + " cannot be opened for writing"), std::string::npos) << message;
        EXPECT_NE(message.find("Is a directory"), std::string::npos) << message;
        // The store still accepts writes after the failure, but only in memory: the file's bytes
        // stay the same, and the last check reads 42 again, not 50.
        store.SetInt("best", 50);
        EXPECT_EQ(store.GetInt("best"), 50) << "kept in memory";
    }
    EXPECT_FALSE(HasDamagedCopy(folder));
    EXPECT_EQ(Bytes(File()), before);
    // With the obstacle gone the same file opens normally, which shows that nothing in it was
    // harmed.
    fs::remove(File() + "-wal");
    EXPECT_EQ(KeyValueStore(folder).GetInt("best"), 42);
}

// Root may write any file: the child gives up its rights first.
TEST_F(KeyValueStoreTest, AReadOnlyFileIsReadAndKept) {
    {
        KeyValueStore store(folder);
        store.SetInt("best", 42);
    }
    // The folder is opened to everyone, so that the child can still reach the file under its other
    // user id and only the file's own permissions stand in the way.
    fs::permissions(folder, fs::perms::all);
    fs::permissions(File(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // The group is given up before the user, because after setuid the process may no longer change
    // its group. Exit code 3 means that the rights could not be dropped, 1 that the store behaved
    // wrongly. The log goes to stderr because that is where EXPECT_EXIT looks for the expected
    // text.
    EXPECT_EXIT(
        {
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) std::_Exit(3);
            LogCapture log;
            KeyValueStore store(folder);
            for (const auto& e : log.Entries()) std::fprintf(stderr, "%s\n", e.message.c_str());
            std::_Exit(!store.IsPersistent() && store.GetInt("best") == 42 && !HasDamagedCopy(folder) ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "cannot be opened for writing");
    EXPECT_EQ(KeyValueStore(folder).GetInt("best"), 42);
}

// A path that runs through a plain file can never become a folder, not even for root. The store
// reports this with one error and goes on working in memory.
TEST_F(KeyValueStoreTest, UnusableFolderKeepsTheStoreInMemory) {
    fs::create_directories(folder);
    std::ofstream(fs::path(folder) / "plain-file") << "x";
    LogCapture log;
    KeyValueStore store((fs::path(folder) / "plain-file" / "prefs").string());
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
    store.SetString("k", "v");
    store.SetFloat("f", 0.25f);
    EXPECT_EQ(store.GetString("k"), "v");
    EXPECT_EQ(store.GetFloat("f"), 0.25f);
}

TEST_F(KeyValueStoreTest, SharedStoreFollowsTheChosenFolder) {
    KeyValueStore::SetSharedFolder(folder);
    KeyValueStore::Shared().SetInt("shared", 11);
    EXPECT_EQ(KeyValueStore::Shared().FilePath(), File());
    KeyValueStore::SetSharedFolder("");
    EXPECT_FALSE(KeyValueStore::Shared().IsPersistent());
    EXPECT_FALSE(KeyValueStore::Shared().HasKey("shared"));
    // Returning to the first folder has to show the 11 again, so switching away must not have lost
    // it.
    KeyValueStore::SetSharedFolder(folder);
    EXPECT_EQ(KeyValueStore::Shared().GetInt("shared"), 11);
    // The shared store outlives the test, so it is closed before TearDown deletes the folder under
    // it.
    KeyValueStore::CloseShared();
}

// A child writes in a loop and reports each write after its setter returned; the parent kills
// it without warning and then must find every reported write in the file.
TEST_F(KeyValueStoreTest, KilledWriterLosesNoReturnedWrite) {
    fs::create_directories(folder);
    // Stays empty in the parent: the child opens the store on its first write, since an SQLite
    // connection must not be carried across a fork.
    std::unique_ptr<KeyValueStore> store;
    const auto acknowledged = zorvat::testing::KillWriterAfter(300, [&](std::int32_t i) {
        if (!store) store = std::make_unique<KeyValueStore>(folder);
        store->SetInt("n" + std::to_string(i), i);
        store->SetString("last", std::to_string(i));
    });
    // Without this check a child that died early would leave few numbers or none, and the loop
    // below would pass without testing anything.
    ASSERT_GE(acknowledged.size(), 300u);

    KeyValueStore reopened(folder);
    for (std::int32_t n : acknowledged) {
        ASSERT_TRUE(reopened.HasKey("n" + std::to_string(n))) << n;
        EXPECT_EQ(reopened.GetInt("n" + std::to_string(n), -1), n);
    }
    // "last" may be ahead of the reports, because the child can be killed after a setter returned
    // but before it reported. If 300 was the last report, 301 is a valid value here, but 299 would
    // be a lost write.
    EXPECT_GE(std::stoi(reopened.GetString("last")), acknowledged.back());
}

}  // namespace
