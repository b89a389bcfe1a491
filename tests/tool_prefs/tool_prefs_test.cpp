// zorvat-tool cipher and prefs, run as a separate program.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/store/key_value_store.h"
#include "game/prefs/player_pref_helper.h"

namespace {

namespace fs = std::filesystem;

// Starts the tool through the shell, captures what it prints and its exit code, and compares both
// with what the game's own cipher and store produce. The cipher tests need nothing but the command
// line. The prefs tests share a folder with the tool: one side writes through the key-value store,
// the other reads the same folder, given by --dir. Each of them gets its own folder, emptied
// beforehand and removed afterwards.
struct Result {
    int exit = -1;
    std::string out;
};

// The shell parses args, so callers quote values with spaces themselves. Standard error is
// discarded, and exit stays -1 when the pipe cannot be opened or the tool did not exit normally.
Result Tool(const std::string& args) {
    Result r;
    FILE* pipe = popen((std::string("'") + ZORVAT_TOOL + "' " + args + " 2>/dev/null").c_str(), "r");
    if (!pipe) return r;
    char buffer[4096];
    // Appending by count keeps zero bytes, which a C string append would cut off.
    for (std::size_t n; (n = fread(buffer, 1, sizeof(buffer), pipe)) > 0;) r.out.append(buffer, n);
    const int status = pclose(pipe);
    r.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// Directory iteration has no fixed order, so the names are sorted to make the result comparable.
std::vector<std::string> FilesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class ToolPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps parallel runs apart and the test name separates tests within one
        // run.
        folder = fs::temp_directory_path() / ("zorvat-tool-prefs-" + std::to_string(getpid())) / info->name();
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder.parent_path()); }
    std::string Dir() const { return " --dir '" + folder.string() + "'"; }

    fs::path folder;
};

TEST(ToolCipher, EnciphersAndDeciphersAsTheGame) {
    // The vector with the explicit key comes from the OpenSSL command line (UTF-16LE, des-cbc).
    const struct {
        const char* args;
        const char* out;
        // 0 is success, 1 a text that cannot be deciphered, 2 a malformed command. A failed
        // decrypt still prints an empty line, while the short key prints nothing.
        int exit;
    } cases[] = {
        {"encrypt 'True, 0'", "5nuj5TJ4LMRQGqv7chkwew==\n", 0},
        {"decrypt 5nuj5TJ4LMRQGqv7chkwew==", "True, 0\n", 0},
        {"encrypt --key 0123456789abcdef --iv fedcba9876543210 'True, 0'", "35Y0ZVCMGhNCD3KdZNBVqg==\n", 0},
        {"decrypt --key 0123456789abcdef --iv fedcba9876543210 35Y0ZVCMGhNCD3KdZNBVqg==", "True, 0\n", 0},
        {"decrypt 'not base64'", "\n", 1},
        {"decrypt 35Y0ZVCMGhNCD3KdZNBVqg==", "\n", 1},
        {"encrypt --key 0123 'True, 0'", "", 2},
    };
    for (const auto& c : cases) {
        const Result r = Tool(std::string("cipher ") + c.args);
        EXPECT_EQ(r.out, c.out) << c.args;
        EXPECT_EQ(r.exit, c.exit) << c.args;
    }
}

TEST(ToolCipher, ADecipheredTextIsPrintedWhole) {
    // The length is 6 + 1 + 5; without it the string would end at the zero byte.
    const std::string text("before\0after", 12);
    const Result r = Tool("cipher decrypt " + ZorvatGameplay::PlayerPrefHelper::Encrypt(text));
    EXPECT_EQ(r.exit, 0);
    EXPECT_EQ(r.out, text + "\n");
}

TEST_F(ToolPrefsTest, ListsEveryEntryAndDeciphersTheShopItems) {
    {
        // The block destroys the store before the tool opens the same folder.
        engine::KeyValueStore store(folder.string());
        store.SetString("Head3", ZorvatGameplay::PlayerPrefHelper::Encrypt("True, 2"));
        store.SetInt("SelectedHeadID", 3);
        store.SetFloat("Volume", 0.5f);
        store.SetString("PlayerName", "Ada");
    }
    const Result r = Tool("prefs list" + Dir());
    ASSERT_EQ(r.exit, 0);
    // Lines come sorted by key, not in the order written, and just the deciphered entry also shows
    // its stored form.
    EXPECT_EQ(r.out, "Head3\ttext\tTrue, 2\t(enciphered " +
                         ZorvatGameplay::PlayerPrefHelper::Encrypt("True, 2") +
                         ")\n"
                         "PlayerName\ttext\tAda\n"
                         "SelectedHeadID\tint\t3\n"
                         "Volume\tfloat\t0.5\n");
    EXPECT_EQ(FilesIn(folder), std::vector<std::string>{engine::KeyValueStore::kFileName})
        << "reading leaves no journal files behind";
}

TEST_F(ToolPrefsTest, SetsATextEntryAsTheGameStoresIt) {
    ASSERT_EQ(Tool("prefs set PlayTutorial False" + Dir()).exit, 0);
    ASSERT_EQ(Tool("prefs set Head1 'True, 3'" + Dir()).exit, 0);
    // A key without a value is a usage error and must not create an entry.
    EXPECT_EQ(Tool("prefs set OnlyAKey" + Dir()).exit, 2);
    engine::KeyValueStore store(folder.string());
    EXPECT_EQ(store.GetString("PlayTutorial"), "False");
    EXPECT_EQ(store.GetString("Head1"), ZorvatGameplay::PlayerPrefHelper::Encrypt("True, 3"));
    EXPECT_FALSE(store.HasKey("OnlyAKey"));
}

// Listing only reads: a damaged file stays where it is and a missing store is not created.
TEST_F(ToolPrefsTest, DamagedOrMissingStoreFailsAndIsLeftAlone) {
    EXPECT_EQ(Tool("prefs list" + Dir()).exit, 1);
    EXPECT_TRUE(FilesIn(folder).empty());

    const std::string garbage = "not a database, only some bytes of text";
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the tool runs.
    std::ofstream(folder / engine::KeyValueStore::kFileName, std::ios::binary) << garbage;
    const Result r = Tool("prefs list" + Dir());
    EXPECT_EQ(r.exit, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(FilesIn(folder), std::vector<std::string>{engine::KeyValueStore::kFileName});
    std::ifstream in(folder / engine::KeyValueStore::kFileName, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), garbage);
}

}  // namespace
