// Fifty runs entered from the menus and left through the end screen, by Replay and by Home in
// turn, in one process with the real main scene and its screens: each run opens with as many live
// objects as the first, the stack comes back to the home screen, and the heap stays flat.
#include <gtest/gtest.h>

#include <malloc.h>
#include <sys/resource.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "content/content_registry.h"
#include "engine/anim/tween_engine.h"
#include "engine/audio/audio_device_virtual.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics_world.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/store/file_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"
#include "game/charts/song_data.h"
#include "game/core/startup_helper.h"
#include "game/run/note_controller_gameplay.h"
#include "game/screens/boot_loaders.h"
#include "game/screens/ui_end_game.h"
#include "game/ui/ui_controller.h"

namespace {

using namespace engine;
using namespace ZorvatGameplay;
using UISystem::GameUI;
using UISystem::UIController;

constexpr double kFrame = 1.0 / 30;  // the runs are the same at any frame rate; this keeps 50 quick

// The sanitizer's build plays ten: it checks each run's objects as closely, twenty times slower.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kRuns = 10;
#else
constexpr int kRuns = 50;
#endif

std::size_t HeapInUse() {
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

long PeakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Game objects and components of the whole process, those of every scene and the persistent ones.
int LiveObjects() {
    return static_cast<int>(Object::LiveCount());
}

bool Top(GameUI ui) {
    return !UIController::StackUI.empty() && UIController::StackUI.back() &&
           UIController::StackUI.back()->UIID == UISystem::GameUIName(ui) &&
           UIController::StackUI.back()->IsShow;
}

std::string Stack() {
    std::string s;
    for (const auto& screen : UIController::StackUI) s += (s.empty() ? "" : " ") + screen->UIID;
    return s;
}

class MenuSoak : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(1920, 1080);
        input = engine.AddSubsystem(std::make_unique<InputSystem>(true));
        input->SetPlatformDevices(false);
        engine.AddSubsystem(std::make_unique<PhysicsWorld>());
        engine.AddSubsystem(std::make_unique<TweenEngine>());
        engine.AddSubsystem(std::make_unique<UiSystem>());
        engine.AddSubsystem(std::make_unique<VirtualAudioDevice>(48000, 2));
        content::RegisterContent();
        RegisterSpriteLoader();
        StartupHelper::Initialize();
        // A band over the whole screen every second: each run dies within seconds.
        const std::string path = std::string(ZORVAT_SOURCE_DIR) + "/tests/app/data/band.json";
        band = std::make_shared<SongData>(FileSystem::ReadFile(path).value_or(""), path);
        ASSERT_TRUE(band->Parsed());
        SceneManager::LoadScene(kMainScene);
        Frames(2);
    }
    void TearDown() override { NoteControllerGameplay::SetRunSong(std::shared_ptr<const SongData>()); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.RunFrame();
    }
    // Plays until `done` with the stick at `stick` (a run starts at the first move the avatar
    // sees); false after a minute of game time.
    bool Until(const std::function<bool()>& done, Vector2 stick = {}) {
        input->FeedScriptedMove(stick);
        for (int i = 0; i < static_cast<int>(60 / kFrame); ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    // Presses and releases a finger on the middle of a button, as a player's tap.
    void Tap(const Component* element) {
        const auto* rect = static_cast<const RectTransform*>(element->GetTransform());
        Canvas* canvas = SceneManager::Find("Screens Canvas")->GetComponent<Canvas>();
        canvas->UpdateLayout();
        const Vector2 at = rect->CanvasPlacement().Apply(rect->GetRect().Center()) * canvas->ScaleFactor();
        input->FeedTouch(1, InputSystem::kTouchDown, at);
        Frames(1);
        input->FeedTouch(1, InputSystem::kTouchUp, at);
        Frames(1);
    }

    Engine engine{EngineOptions{.simulatedClock = true, .frameTime = kFrame}};
    InputSystem* input = nullptr;
    std::shared_ptr<const SongData> band;
};

TEST_F(MenuSoak, FiftyRunsFromTheMenusAndBackKeepObjectsAndMemoryFlat) {
    auto* end = dynamic_cast<UIEndGame*>(UIController::LoadedUI.at("EndGame").Get());
    ASSERT_NE(end, nullptr);
    int objects = 0;
    std::size_t heapAfterWarmUp = 0;
    long peakAfterWarmUp = 0;
    bool replayed = false;
    for (int run = 1; run <= kRuns; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        NoteControllerGameplay::SetRunSong(band, SeasonID::Spring);
        // After Replay the next run loads by itself; after Home it is entered as the song
        // selection's Play enters it.
        if (!replayed) UIController::ShowUI(GameUI::Loading, true);
        ASSERT_TRUE(Until([] { return Top(GameUI::Gameplay); })) << "the HUD never opened: " << Stack();
        // The first end screen makes a few objects once (its first showing); from then on every
        // run opens on the same count.
        if (run == 2) objects = LiveObjects();
        if (run > 2) {
            EXPECT_EQ(LiveObjects(), objects) << "a run left objects behind";
        }
        // Dead twice (the free revive between), the advert offer declined by its own timer, then
        // the end screen counts the score up.
        ASSERT_TRUE(Until([&] { return Top(GameUI::EndGame) && end->Counting(); }, {1, 0})) << Stack();
        ASSERT_TRUE(Until([&] { return !end->Counting(); }));
        replayed = run % 2 == 1;
        Tap(replayed ? end->ReplayButton.Get() : end->HomeButton.Get());
        if (!replayed) {
            ASSERT_TRUE(Until([] { return Top(GameUI::Home) || UIController::StackUI.size() == 1; }));
            EXPECT_EQ(UIController::StackUI.size(), 1u);
            EXPECT_FALSE(SceneManager::GetSceneByName("Gameplay Scene"));
        }
        if (run == 10) heapAfterWarmUp = HeapInUse(), peakAfterWarmUp = PeakKilobytes();
        if (run % 10 == 0)
            std::printf("run %d: %d live objects, heap in use %zu KB, peak %ld KB\n", run, LiveObjects(),
                        HeapInUse() / 1024, PeakKilobytes());
    }
#if !defined(__SANITIZE_ADDRESS__)
    // Past the first runs (caches and pools at their size) forty more add nothing that stays. The
    // sanitizer's allocator keeps freed blocks on purpose, so only a plain build can tell.
    EXPECT_LE(HeapInUse(), heapAfterWarmUp + 64 * 1024);
    EXPECT_LE(PeakKilobytes(), peakAfterWarmUp + 1024);
#else
    (void)heapAfterWarmUp, (void)peakAfterWarmUp;
#endif
}

}  // namespace
