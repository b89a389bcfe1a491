// The resource store: lookups by resource path, folder listings and their order, the doors for
// typed loaders and templates.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/store/data_assets.h"
#include "engine/store/resource_store.h"
#include "tests/support/temp_assets.h"

namespace {

namespace fs = std::filesystem;
using engine::ResourceStore;
using zorvat::testing::TempAssets;

// Two rules meet here: within a root .json beats .txt, and an earlier root hides the same path in
// a later one. A path that exists only in the second root is still found.
TEST(ResourceStore, TextByPathPrefersJsonAndEarlierRoot) {
    TempAssets assets(2);
    assets.Write("Data/Song.txt", "txt");
    assets.Write("Data/Song.json", "json");
    assets.Write("Data/Other.json", "second root", 1);
    assets.Write("Data/Song.json", "shadowed", 1);

    EXPECT_EQ(ResourceStore::LoadText("Data/Song"), "json");
    EXPECT_EQ(ResourceStore::LoadText("Data/Other"), "second root");
    EXPECT_EQ(ResourceStore::LoadText("Data/Missing"), std::nullopt);
    EXPECT_EQ(ResourceStore::LoadText("Data/Song.json"), std::nullopt) << "paths carry no extension";
}

// Each file contains its own name or a short note, so the texts loaded below show which file was
// chosen for a path.
TEST(ResourceStore, FolderListsTextsInByteOrderOfNames) {
    TempAssets assets(2);
    for (const char* name : {"b.json", "a.txt", "B.json", "Z10.json", "Z2.json", "_x.json"})
        assets.Write(std::string("Songs/") + name, name);
    assets.Write("Songs/c.json", "generated root", 1);
    // Shares the path Songs/a with a.txt, so the two must appear as one entry that holds the JSON
    // text.
    assets.Write("Songs/a.json", "json wins over txt");
    assets.Write("Songs/clip.wav", "not a text");
    assets.Write("Songs/Deeper/d.json", "not directly in the folder");

    // Bytes are compared, not letters or numbers: capitals come before the underscore, which comes
    // before small letters, and Z10 precedes Z2 because '1' is less than '2'. The file from the
    // second root is sorted in with the others.
    const std::vector<std::string> expected = {"Songs/B", "Songs/Z10", "Songs/Z2", "Songs/_x",
                                               "Songs/a", "Songs/b",   "Songs/c"};
    EXPECT_EQ(ResourceStore::ListTexts("Songs"), expected);
    EXPECT_EQ(ResourceStore::ListTexts("Songs"), expected) << "same order on every call";

    std::vector<engine::TextResource> texts = ResourceStore::LoadTexts("Songs");
    ASSERT_EQ(texts.size(), expected.size());
    for (std::size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(texts[i].path, expected[i]);
    // Index 3 is Songs/_x, 4 is Songs/a, where both extensions exist, and 6 is Songs/c from the
    // second root.
    EXPECT_EQ(texts[3].text, "_x.json");
    EXPECT_EQ(texts[4].text, "json wins over txt");
    EXPECT_EQ(texts[6].text, "generated root");
    EXPECT_TRUE(ResourceStore::LoadTexts("Nowhere").empty());
}

TEST(ResourceStore, FindFileTriesExtensionsInOrderAcrossRoots) {
    TempAssets assets(2);
    std::string ogg = assets.Write("Gameplay Data/Clock.ogg", "o");
    std::string wav = assets.Write("Gameplay Data/Clock.wav", "w", 1);
    EXPECT_EQ(ResourceStore::FindFile("Gameplay Data/Clock", {".wav", ".ogg"}), ogg)
        << "an earlier root wins";
    EXPECT_EQ(ResourceStore::FindFile("Gameplay Data/Clock", {".wav"}), wav);
    EXPECT_EQ(ResourceStore::FindFile("Gameplay Data/Clock", {".png"}), std::nullopt);
}

// Some of these, such as "./inside/secret" and "inside/../inside/secret", would lead a file system
// to the file that exists. They are refused for their form, not because nothing is there.
TEST(ResourceStore, RefusesPathsThatLeaveTheRoots) {
    TempAssets assets;
    assets.Write("inside/secret.json", "x");
    for (const char* path : {"", "/etc/passwd", "../0/inside/secret", "inside/../inside/secret",
                             "inside//secret", "./inside/secret", "inside\\secret", "inside/secret/"}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(ResourceStore::IsValidPath(path));
        EXPECT_EQ(ResourceStore::LoadText(path), std::nullopt);
    }
    EXPECT_TRUE(ResourceStore::IsValidPath("Gameplay Data/Clock"));
    EXPECT_EQ(ResourceStore::LoadText("inside/secret"), "x");
    EXPECT_TRUE(ResourceStore::ListTexts("..").empty());
}

// Three links are tried: one to a file outside, one to a folder outside and one to a file inside.
// Only the last may be followed, and the rule has to hold for single lookups, listings and data
// assets alike.
TEST(ResourceStore, LinksThatLeadOutOfTheRootsAreRefused) {
    TempAssets assets;
    const fs::path outside = assets.Root().parent_path() / "outside";
    fs::create_directories(outside);
    std::ofstream(outside / "secret.json") << R"({"class": "Secret"})";
    assets.Write("Data/real.json", "real");
    fs::create_symlink(outside / "secret.json", assets.Root() / "Data/escape.json");
    fs::create_symlink(outside, assets.Root() / "Linked");
    fs::create_symlink(assets.Root() / "Data/real.json", assets.Root() / "Data/alias.json");
    // The links are made directly in the file system and not through Write, so the data assets are
    // searched anew before PathsOf is asked.
    engine::DataAssets::Rescan();

    engine::LogCapture log;
    EXPECT_EQ(ResourceStore::LoadText("Data/escape"), std::nullopt);
    EXPECT_EQ(ResourceStore::LoadText("Linked/secret"), std::nullopt);
    EXPECT_EQ(ResourceStore::ListTexts("Data"), (std::vector<std::string>{"Data/alias", "Data/real"}))
        << "a link that stays inside is followed";
    EXPECT_TRUE(ResourceStore::LoadTexts("Linked").empty());
    EXPECT_EQ(ResourceStore::LoadText("Data/alias"), "real");
    for (const auto& [path, file] : ResourceStore::ListAllFiles(".json")) EXPECT_NE(path, "Data/escape");
    EXPECT_TRUE(engine::DataAssets::PathsOf("Secret").empty());
    // Each entry adds 1 when all three conditions hold, since the result of && counts as 0 or 1.
    int named = 0;
    for (const auto& e : log.Entries())
        named += e.level == engine::LogLevel::Warning && e.message.find("escape.json") != std::string::npos &&
                 e.message.find("leads out of the resource folders") != std::string::npos;
    // Several of the calls above meet the same link, so the test asks for at least one warning and
    // does not fix the number.
    EXPECT_GE(named, 1);
}

// Root can read every folder: the listing runs in a child process that gives up its rights.
TEST(ResourceStoreDeathTest, AnUnreadableFolderIsSkippedWithAWarningAndTheRestIsListed) {
    TempAssets assets;
    assets.Write("A/first.json", R"({"class": "Listed"})");
    assets.Write("B/hidden.json", R"({"class": "Listed"})");
    assets.Write("C/last.json", R"({"class": "Listed"})");
    // Without any permissions even the owner cannot list the folder; only root still can, which is
    // why the child changes its user.
    fs::permissions(assets.Root() / "B", fs::perms::none);
    // The child exits with 0 only if exactly A/first and C/last were found, in that order. The
    // pattern then looks in its stderr for a warning whose folder path ends in /B, and [^\n]*
    // keeps the match on one line.
    EXPECT_EXIT(
        {
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) std::_Exit(3);
            engine::LogCapture log;
            const std::vector<std::string> paths = engine::DataAssets::PathsOf("Listed");
            for (const std::string& path : paths) std::fprintf(stderr, "found %s\n", path.c_str());
            for (const auto& e : log.Entries()) std::fprintf(stderr, "%s\n", e.message.c_str());
            std::_Exit(paths == std::vector<std::string>{"A/first", "C/last"} ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "Cannot list the folder [^\n]*/B \\(");
    // The permissions are given back so that the folder can be emptied and removed afterwards.
    // EXPECT_EXIT does not end the test when it fails, so this line is reached in that case too.
    fs::permissions(assets.Root() / "B", fs::perms::owner_all);
}

// An environment variable can replace either root, so each path is compared only when its variable
// is not set. The count of two holds in both cases.
TEST(ResourceStore, DefaultRootsAreTheSourceAssetsThenTheGeneratedOnes) {
    ResourceStore::UseDefaultRoots();
    ASSERT_EQ(ResourceStore::Roots().size(), 2u);
    if (!std::getenv("ZORVAT_ASSETS_DIR")) {
        EXPECT_EQ(ResourceStore::Roots()[0], ZORVAT_SOURCE_DIR "/assets");
    }
    if (!std::getenv("ZORVAT_GENERATED_ASSETS_DIR")) {
        EXPECT_EQ(ResourceStore::Roots()[1], ZORVAT_BINARY_DIR "/generated-assets");
    }
}

// A type known only to this test. Loaders are chosen by type, so registering one for it does not
// touch those of other types.
struct Picture {
    std::string file;
};

TEST(ResourceStore, TypedLoaderDoor) {
    TempAssets assets;
    assets.Write("Pictures/Logo.png", "png");
    EXPECT_EQ(ResourceStore::Load<Picture>("Pictures/Logo"), nullptr) << "no loader yet";
    // The loader receives the resource path without an extension and finds the file itself.
    // Returning null for a missing file is what makes Load answer null for Pictures/None.
    ResourceStore::RegisterLoader<Picture>([](std::string_view path) -> std::shared_ptr<Picture> {
        auto file = ResourceStore::FindFile(path, {".png"});
        return file ? std::make_shared<Picture>(Picture{*file}) : nullptr;
    });
    auto logo = ResourceStore::Load<Picture>("Pictures/Logo");
    ASSERT_NE(logo, nullptr);
    EXPECT_NE(logo->file.find("Logo.png"), std::string::npos);
    EXPECT_EQ(ResourceStore::Load<Picture>("Pictures/None"), nullptr);
    EXPECT_EQ(ResourceStore::Load<Picture>("../Pictures/Logo"), nullptr);
}

// The builder counts its runs, which separates a template that was kept from one that was built
// again: two loads of the living template give the same pointer and one build.
TEST(ResourceStore, TemplatesAreBuiltOnceWhileTheyLive) {
    engine::Engine engine{engine::EngineOptions{.simulatedClock = true}};
    // Static, so that the lambda can use it without a capture and never holds a reference to a
    // variable of a finished test.
    static int builds = 0;
    ResourceStore::RegisterTemplate("Test/Thing", [] {
        ++builds;
        return engine::GameObject::CreateTemplate("Thing");
    });
    EXPECT_EQ(ResourceStore::LoadTemplate("Test/Nothing"), nullptr);
    engine::GameObject* first = ResourceStore::LoadTemplate("Test/Thing");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Name(), "Thing");
    EXPECT_EQ(ResourceStore::LoadTemplate("Test/Thing"), first);
    EXPECT_EQ(builds, 1);
    engine::Destroy(first);
    // The frame lets the engine carry out the Destroy; the next load must then build a new
    // template instead of returning the old pointer.
    engine.RunFrame();
    ASSERT_NE(ResourceStore::LoadTemplate("Test/Thing"), nullptr);
    EXPECT_EQ(builds, 2) << "a destroyed template is built again";
}

}  // namespace
