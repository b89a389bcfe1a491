// The menu screens as a player drives them headless: the shipped scripts unlock a head by three
// adverts in the shop and equip it, and the next run wears it (from the shop's demo, and in one
// script from the home screen's Shop button to a run started from the level selection); the
// tutorial's overlay ignores a tap before its show animation has finished, hands over on the next
// and asks for the end point five seconds later.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/store/key_value_store.h"
#include "game/prefs/pref_controller.h"
#include "game/screens/shop_item_data.h"
#include "tests/support/private_prefs.h"
#include "tests/support/run_program.h"

namespace {

namespace fs = std::filesystem;
using zorvat::testing::RunCommand;
using zorvat::testing::RunResult;
using zorvat::testing::ShellQuoted;

class MenuDemos : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("zorvat-menu-demos-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    RunResult Zorvat(const std::string& arguments) {
        return RunCommand("timeout 120 " + ShellQuoted(ZORVAT_APP) + " --headless " + arguments);
    }
    std::string Path(const std::string& name) const { return ShellQuoted((folder / name).string()); }
    std::string Slurp(const std::string& name) const {
        std::ifstream in(folder / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(folder / name) << text;
    }
    // The frames of every line of an event log that names `event`.
    std::vector<int> FramesOf(const std::string& log, const std::string& event) const {
        static const std::regex frame(R"re(^\{"frame":(\d+),)re");
        std::vector<int> frames;
        std::istringstream lines(Slurp(log));
        std::smatch m;
        for (std::string line; std::getline(lines, line);)
            if (line.find("\"" + event + "\"") != std::string::npos && std::regex_search(line, m, frame))
                frames.push_back(std::stoi(m[1]));
        return frames;
    }
    // A short run of Clock with the preference folder `prefs`; its last frame's picture.
    std::string RunPicture(const std::string& prefs, const std::string& name) {
        Write("go.txt", "1 move 1 0\n3 move 0 0\n");
        const RunResult r = Zorvat("--play Clock --frames 240 --input " + Path("go.txt") + " --prefs-dir " +
                                   Path(prefs) + " --screenshot " + Path(name));
        EXPECT_EQ(r.exit, 0) << r.err;
        return Slurp(name);
    }

    fs::path folder;
};

// A screenshot read back: RGBA, top row first.
struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    const std::uint8_t* At(int x, int y) const {
        return &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)) *
                     4];
    }
};

Picture ReadPicture(const fs::path& file) {
    Picture picture;
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return picture;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return picture;
    picture.width = rgba->w;
    picture.height = rgba->h;
    picture.rgba.resize(static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h) * 4);
    for (int y = 0; y < rgba->h; ++y)
        std::copy_n(
            static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
            rgba->w * 4, picture.rgba.begin() + static_cast<std::ptrdiff_t>(y) * rgba->w * 4);
    SDL_FreeSurface(rgba);
    return picture;
}

// What a run's picture shows of the avatar: the box of its white body (below the HUD's row) and
// the pixels of the crown's gold (Head1) just above that box.
struct AvatarLook {
    int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1;
    int crownPixels = 0;
    bool Found() const { return right >= left && bottom >= top; }
};

AvatarLook LookAtAvatar(const Picture& picture) {
    constexpr int kBelowHud = 150;
    AvatarLook look;
    for (int y = kBelowHud; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            if (const std::uint8_t* p = picture.At(x, y); p[0] > 235 && p[1] > 235 && p[2] > 235) {
                look.left = std::min(look.left, x);
                look.right = std::max(look.right, x);
                look.top = std::min(look.top, y);
                look.bottom = std::max(look.bottom, y);
            }
    if (!look.Found()) return look;
    for (int y = std::max(0, look.top - 50); y < look.top + 5; ++y)
        for (int x = std::max(0, look.left - 10); x <= std::min(picture.width - 1, look.right + 10); ++x)
            if (const std::uint8_t* p = picture.At(x, y);
                p[0] > 200 && p[1] > 150 && p[1] < 230 && p[2] < 120)
                ++look.crownPixels;
    return look;
}

TEST_F(MenuDemos, TheShopScriptUnlocksAndEquipsAHeadThatTheNextRunWears) {
    const std::string script = std::string(ZORVAT_SOURCE_DIR) + "/scripts/data/shop_unlock_head.txt";
    const RunResult shop =
        Zorvat("--demo shop --frames 3150 --input " + ShellQuoted(script) + " --prefs-dir " + Path("shop"));
    ASSERT_EQ(shop.exit, 0) << shop.err;
    EXPECT_EQ(FramesOf("shop/events.jsonl", "reward_unlock_items").size(), 3u);
    EXPECT_EQ(FramesOf("shop/events.jsonl", "ad_impression").size(), 3u);
    // The same run with and without the head: only the head tells the pictures apart.
    const std::string bare = RunPicture("bare", "bare.png");
    ASSERT_FALSE(bare.empty());
    EXPECT_EQ(RunPicture("bare", "bare-again.png"), bare) << "a run's picture is the same every time";
    EXPECT_NE(RunPicture("shop", "head.png"), bare) << "the run wears the head";
}

TEST_F(MenuDemos, FromTheHomeScreensShopButtonAHeadIsUnlockedEquippedAndWornInTheRun) {
    {
        // A player past the tutorial: Play on the home screen opens the level selection.
        engine::KeyValueStore prefs((folder / "path").string());
        prefs.SetString("PlayTutorial", "False");
    }
    const std::string script = std::string(ZORVAT_SOURCE_DIR) + "/scripts/data/head_unlock_run.txt";
    const RunResult path =
        Zorvat("--frames 4400 --input " + ShellQuoted(script) + " --prefs-dir " + Path("path") +
               " --events " + Path("path.jsonl") + " --screenshot " + Path("path.png"));
    ASSERT_EQ(path.exit, 0) << path.err;

    std::vector<std::string> screens;
    static const std::regex screen(R"re("screen":"([^"]+)","shown":(true|false))re");
    std::istringstream lines(Slurp("path.jsonl"));
    std::smatch m;
    for (std::string line; std::getline(lines, line);)
        if (std::regex_search(line, m, screen)) screens.push_back((m[2] == "true" ? "+" : "-") + m[1].str());
    EXPECT_EQ(screens,
              (std::vector<std::string>{"+Home", "+Notice", "-Notice", "-Home", "+Shop", "-Shop", "+Home",
                                        "-Home", "+Mode", "-Mode", "+Loading", "-Loading", "+Gameplay"}));
    EXPECT_EQ(FramesOf("path/events.jsonl", "reward_unlock_items").size(), 3u);

    {
        // The store holds the unlock and the equipped head.
        const zorvat::testing::SharedPrefsIn store(folder / "path");
        ZorvatGameplay::HeadItemData head{.ItemData = ZorvatGameplay::HeadID::Head1, .CountToUnlock = 3};
        head.Initialize();
        EXPECT_TRUE(head.Unlocked->GetT());
        EXPECT_EQ(head.Unlocked->GetT1(), 3);
        EXPECT_EQ(ZorvatGameplay::PrefController::SelectedHeadID(), ZorvatGameplay::HeadID::Head1);
    }

    // The run's avatar wears the crown; a bare avatar's picture has none of its gold above it.
    const AvatarLook worn = LookAtAvatar(ReadPicture(folder / "path.png"));
    ASSERT_TRUE(worn.Found());
    EXPECT_LT(worn.right - worn.left, 100) << "the white box is the avatar's body";
    EXPECT_LT(worn.bottom - worn.top, 100);
    EXPECT_GT(worn.crownPixels, 40) << "box " << worn.left << "," << worn.top << " to " << worn.right << ","
                                    << worn.bottom;
    ASSERT_FALSE(RunPicture("bare", "bare.png").empty());
    const AvatarLook bare = LookAtAvatar(ReadPicture(folder / "bare.png"));
    ASSERT_TRUE(bare.Found());
    EXPECT_EQ(bare.crownPixels, 0);
}

TEST_F(MenuDemos, TheTutorialHandsOverAfterItsShowAnimationAndAsksForTheEndPoint) {
    // The show animation takes 0.7 s (84 frames): the tap at 30 reaches nothing, the one at 150
    // hands over.
    Write("taps.txt", "30 touch 1 960 540\n32 lift 1\n150 touch 1 960 540\n152 lift 1\n");
    const RunResult r = Zorvat("--demo tutorial --frames 900 --input " + Path("taps.txt") + " --prefs-dir " +
                               Path("tutorial") + " --events " + Path("tutorial.jsonl"));
    ASSERT_EQ(r.exit, 0) << r.err;
    const std::vector<int> asked = FramesOf("tutorial.jsonl", "ShowEndPointTutorial");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_NEAR(asked[0], 152 + 600, 3) << "five seconds after the hand-over";
}

}  // namespace
