// Data assets found by class, and the data-asset singleton built on them.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/log.h"
#include "engine/store/data_assets.h"
#include "game/core/singleton_scriptable.h"
#include "tests/support/temp_assets.h"

namespace {

using engine::DataAssets;
using engine::LogCapture;
using engine::LogLevel;
using zorvat::testing::TempAssets;

// The tests look for these two texts in the log, so a change to the singleton's wording has to be
// made here as well.
constexpr const char* kNone = "Couldn't find any scriptable in Resources!";
constexpr const char* kMany = "Multiple instance of the singleton scriptable object found in Resources!";

// The smallest asset class that can be told apart by content: the "class" entry of a file is
// matched with kAssetClass, and ReadAsset turns the file's root into an object. A file {"class":
// "Weights", "Hit": 3} becomes a Weights with hit 3.
class Weights : public ZorvatGameplay::SingletonScriptable<Weights> {
public:
    static constexpr const char* kAssetClass = "Weights";
    static std::unique_ptr<Weights> ReadAsset(const engine::JsonValue& root) {
        // GetInt would answer 0 for a missing "Hit", which looks like a real value. Returning null
        // instead marks the file as refused.
        if (!root["Hit"]) return nullptr;
        auto w = std::make_unique<Weights>();
        w->hit = root.GetInt("Hit");
        return w;
    }
    int hit = 0;
};

// The singleton outlives a single test, so it is released on both sides of each one; otherwise a
// test would get the object recorded by its predecessor. The two roots let a test put files in the
// second one by passing 1 to Write.
class DataAssetsTest : public ::testing::Test {
protected:
    void SetUp() override { Weights::ReleaseInstance(); }
    void TearDown() override { Weights::ReleaseInstance(); }
    TempAssets assets{2};
};

// Three files qualify and five do not: one has no "class", two have another class name (the
// comparison is case-sensitive), one is cut off, and one is not a .json file.
TEST_F(DataAssetsTest, FindsEveryAssetOfAClassInPathOrder) {
    assets.Write("Zeta/weights.json", R"({"class": "Weights", "Hit": 3})");
    assets.Write("Alpha/More/weights.json", R"({"class": "Weights", "Hit": 1})", 1);
    assets.Write("Beta.json", R"({"class": "Weights", "Hit": 2})");
    assets.Write("Gameplay Data/Chart.json", R"({"Song Infos": {}, "Notes": []})");
    assets.Write("Other.json", R"({"class": "Colours", "Hit": 9})");
    assets.Write("Case.json", R"({"class": "weights", "Hit": 9})");
    assets.Write("Broken.json", R"({"class": "Weights", "Hit": )");
    assets.Write("Text.txt", R"({"class": "Weights", "Hit": 9})");

    // The order follows the resource path, not the root or the order of writing: Alpha lies in the
    // second root and was written second, yet it comes first. The cut-off file is already missing
    // here, before any reader runs.
    EXPECT_EQ(DataAssets::PathsOf("Weights"),
              (std::vector<std::string>{"Alpha/More/weights", "Beta", "Zeta/weights"}));
    Weights::Instance();  // registers the reader
    std::vector<std::unique_ptr<Weights>> all = DataAssets::LoadAll<Weights>();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0]->hit, 1);
    EXPECT_EQ(all[1]->hit, 2);
    EXPECT_EQ(all[2]->hit, 3);
    EXPECT_EQ(all[2]->AssetPath(), "Zeta/weights");
}

// The broken file is named in one warning, and since no asset is left, the usual warning about a
// missing singleton follows.
TEST_F(DataAssetsTest, AFileThatIsNotJsonIsNamedInTheLog) {
    assets.Write("Data/Weights.json", R"({"class": "Weights", "Hit": )");
    LogCapture log;
    EXPECT_EQ(Weights::Instance(), nullptr);
    int named = 0;
    for (const engine::LogEntry& e : log.Entries())
        if (e.level == LogLevel::Warning &&
            e.message.find("Data/Weights is not valid JSON") != std::string::npos)
            ++named;
    EXPECT_EQ(named, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, kNone));
}

// A huge (sparse) file or a folder named like an asset is refused by name; the other assets load.
TEST_F(DataAssetsTest, AnOversizedFileIsRefusedAndTheRestLoads) {
    // Write returns the full name of the file, which is what the error message is expected to
    // contain.
    const std::string huge = assets.Write("A/huge.json", "");
    // The shift is done in uintmax_t because 8 << 40 does not fit in an int.
    std::filesystem::resize_file(huge, std::uintmax_t{8} << 40);  // 8 TB, sparse
    std::filesystem::create_directories(assets.Root() / "B/folder.json");
    assets.Write("C/weights.json", R"({"class": "Weights", "Hit": 4})");
    LogCapture log;
    ASSERT_NE(Weights::Instance(), nullptr);
    EXPECT_EQ(Weights::Instance()->hit, 4);
    // One error for two calls of Instance: the second call returns the recorded object and reads
    // no file.
    EXPECT_EQ(log.Count(LogLevel::Error, "Cannot read " + huge + ": it is larger than 64 MB"), 1);
}

// A.json has the right class but no "Hit", so ReadAsset returns null. That costs one error, and
// only B.json counts as an instance, so the warning about several instances stays away.
TEST_F(DataAssetsTest, AFileTheReaderRefusesIsLoggedAndLeftOut) {
    assets.Write("A.json", R"({"class": "Weights"})");
    assets.Write("B.json", R"({"class": "Weights", "Hit": 5})");
    LogCapture log;
    ASSERT_NE(Weights::Instance(), nullptr);
    EXPECT_EQ(Weights::Instance()->hit, 5);
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, kMany), 0);
}

// The files are written in reverse, so a hit of 1 shows that the path order decides. Once
// recorded, the object stays the same even when its file is removed, and the warning is not
// repeated.
TEST_F(DataAssetsTest, SingletonUsesTheFirstOfSeveralAndWarnsOnce) {
    assets.Write("b.json", R"({"class": "Weights", "Hit": 2})");
    assets.Write("a.json", R"({"class": "Weights", "Hit": 1})");
    LogCapture log;
    Weights* first = Weights::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->hit, 1);
    EXPECT_EQ(Weights::Instance(), first) << "recorded for the rest of the game";
    assets.Remove("a.json");
    EXPECT_EQ(Weights::Instance(), first);
    EXPECT_EQ(log.Count(LogLevel::Warning, kMany), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, kNone), 0);
}

// A failed search is not recorded: two accesses give two warnings, and the third searches again,
// finds the new file and leaves the count at 2.
TEST_F(DataAssetsTest, SingletonWithoutAssetWarnsOnEveryAccessAndRetries) {
    LogCapture log;
    EXPECT_EQ(Weights::Instance(), nullptr);
    EXPECT_EQ(Weights::Instance(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning, kNone), 2);
    assets.Write("late.json", R"({"class": "Weights", "Hit": 7})");
    ASSERT_NE(Weights::Instance(), nullptr);
    EXPECT_EQ(Weights::Instance()->hit, 7);
    EXPECT_EQ(log.Count(LogLevel::Warning, kNone), 2);
}

// It has neither kAssetClass nor ReadAsset, so a reader has to be registered by hand before its
// files can be loaded.
class Unregistered : public ZorvatGameplay::SingletonScriptable<Unregistered> {};

TEST_F(DataAssetsTest, AClassWithoutReaderFindsNothing) {
    assets.Write("u.json", R"({"class": "Unregistered"})");
    LogCapture log;
    EXPECT_EQ(Unregistered::Instance(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning, kNone), 1);
    DataAssets::Register<Unregistered>(
        "Unregistered", [](const engine::JsonValue&) { return std::make_unique<Unregistered>(); });
    EXPECT_NE(Unregistered::Instance(), nullptr);
    // The fixture releases only Weights, so this instance has to be released here.
    Unregistered::ReleaseInstance();
}

}  // namespace
