// The start-up sequence: frame rate, number format, catalogue, preference defaults, shop data.
#include "game/core/startup_helper.h"

#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <locale>
#include <sstream>
#include <string>
#include <thread>

#include "engine/anim/tween_engine.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/services/device.h"
#include "engine/store/key_value_store.h"
#include "engine/store/resource_store.h"
#include "game/charts/song_description.h"
#include "game/prefs/pref_controller.h"
#include "game/screens/shop_data.h"

namespace {

using namespace engine;
using namespace ZorvatGameplay;

class StartupHelperTest : public ::testing::Test {
protected:
    // Frame rate and screen sleep are set to values that differ from those expected later, so a
    // pass must come from the start-up code and not from an earlier test.
    void SetUp() override {
        KeyValueStore::SetSharedFolder("");  // a fresh store in memory
        Device::SetTargetFrameRate(-1);
        Device::SetKeepScreenOn(false);
    }
    // The shared store outlives the fixture; closing it keeps one test's preferences out of the
    // next.
    void TearDown() override { KeyValueStore::CloseShared(); }
    Engine engine{EngineOptions{.simulatedClock = true}};
};

TEST_F(StartupHelperTest, FrameRateAndScreenSleep) {
    StartupHelper::FrameRateInit();
    EXPECT_EQ(Device::TargetFrameRate(), 120);
    EXPECT_TRUE(Device::KeepScreenOn());
}

TEST_F(StartupHelperTest, NumbersUseTheInvariantFormatHereAndInNewThreads) {
    // Starts from a named locale other than "C" so that the change can be seen. The constructor
    // throws if the system lacks this locale.
    std::locale::global(std::locale("C.utf8"));
    StartupHelper::TextReaderInit();
    EXPECT_EQ(std::locale().name(), "C");
    // The C++ and the C library each report a locale of their own, and code may format through
    // either, so both are checked.
    EXPECT_STREQ(std::setlocale(LC_ALL, nullptr), "C");
    std::string written;
    // A stream takes the global locale when it is constructed, so one made in a new thread shows
    // that the setting is not bound to the calling thread. The join comes before the text is read,
    // so the two threads never touch it together.
    std::thread([&written] {
        std::ostringstream out;
        out << 1234.5;
        written = out.str();
    }).join();
    EXPECT_EQ(written, "1234.5");
}

TEST_F(StartupHelperTest, InitializeLoadsTheCatalogueDefaultsAndShopWithoutComplaint) {
    LogCapture log;
    StartupHelper::Initialize();
    // Until the songs' audio is rendered into the build tree, the catalogue reports the clips
    // it cannot find; nothing else may be complained about.
    const bool clipsRendered = ResourceStore::FindFile("Gameplay Data/Clock", {".wav", ".ogg"}).has_value();
    // Anything above plain information fails, except a missing clip while the clips are not
    // rendered. Once they are, that message fails too.
    for (const LogEntry& entry : log.Entries()) {
        if (entry.level == LogLevel::Info) continue;
        const bool missingClip = entry.message.starts_with("AudioClip: no clip at");
        EXPECT_TRUE(missingClip && !clipsRendered) << entry.message;
    }
    EXPECT_EQ(Device::TargetFrameRate(), 120);
    ASSERT_NE(TweenEngine::Current(), nullptr);
    // Tweens and sequences draw on one capacity, so it has to hold the sum of both.
    EXPECT_GE(TweenEngine::Current()->Capacity(),
              StartupHelper::kTweenCapacity + StartupHelper::kSequenceCapacity);

    // The expected number is counted from the folder, so adding a chart needs no change here. Each
    // comparison adds 1 for a .json file and 0 for another.
    int charts = 0;
    for (const auto& entry : std::filesystem::directory_iterator(ZORVAT_SOURCE_DIR "/assets/Gameplay Data"))
        charts += entry.path().extension() == ".json";
    ASSERT_NE(SongDescription::Instance(), nullptr);
    ASSERT_NE(SongDescription::Instance()->SongDatas(), nullptr);
    EXPECT_EQ(static_cast<int>(SongDescription::Instance()->SongDatas()->size()), charts);

    EXPECT_TRUE(KeyValueStore::Shared().HasKey("PlayTutorial"));
    EXPECT_TRUE(KeyValueStore::Shared().HasKey("Volume"));
    EXPECT_FLOAT_EQ(PrefController::Volume(), 1.0f);

    ShopData* shop = ShopData::Instance();
    ASSERT_NE(shop, nullptr);
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(shop->HeadItemDatas.empty());
    // What counts is that the state has been filled in, whether it says locked or unlocked.
    for (const auto& head : shop->HeadItemDatas) EXPECT_TRUE(head.Unlocked.has_value());
    for (const auto& wing : shop->WingItemDatas) EXPECT_TRUE(wing.Unlocked.has_value());
}

TEST_F(StartupHelperTest, BeforeTheSplashAllButTheTweenRoomAndCatalogueIsSetAndTheBootCompletesIt) {
    // The instance is shared, so a catalogue loaded by an earlier test has to be dropped first, or
    // the check for null below would fail.
    SongDescription::Instance()->ResetData();
    // Taken before the call and compared after it, because a tween engine may or may not exist
    // yet; none counts as 0.
    const int capacity = TweenEngine::Current() ? TweenEngine::Current()->Capacity() : 0;
    StartupHelper::InitializeBeforeSplash();
    EXPECT_EQ(Device::TargetFrameRate(), 120);
    EXPECT_TRUE(KeyValueStore::Shared().HasKey("PlayTutorial"));
    EXPECT_TRUE(KeyValueStore::Shared().HasKey("SelectedHeadID"));
    for (const auto& head : ShopData::Instance()->HeadItemDatas) EXPECT_TRUE(head.Unlocked.has_value());
    // Null means not loaded, which differs from a catalogue that was loaded and holds no songs.
    EXPECT_EQ(SongDescription::Instance()->SongDatas(), nullptr);
    EXPECT_EQ(TweenEngine::Current() ? TweenEngine::Current()->Capacity() : 0, capacity);

    // Runs on top of the early stage, as in a real boot, and adds the two parts that stage left
    // out: the catalogue and the tween room.
    StartupHelper::Initialize();
    ASSERT_NE(SongDescription::Instance()->SongDatas(), nullptr);
    EXPECT_FALSE(SongDescription::Instance()->SongDatas()->empty());
    EXPECT_GE(TweenEngine::Current()->Capacity(),
              StartupHelper::kTweenCapacity + StartupHelper::kSequenceCapacity);
}

}  // namespace
