// The endless carousel: one headless frame (input, the list's update, the tweens, the UI system
// and the geometry of the canvas) of a horizontal carousel of 50 elements (an image and a label
// each), while a finger drags it to and fro, and while it spins from one element to another.
// Each reports the heap allocations per frame; both must make none.
//
// The level selection as the player meets it: one headless frame (input, the screen's carousels,
// the count-ups, the preview's fades and mixing, the tweens, the UI system and the geometry of the
// canvas) of the "UI/Mode" screen over the whole shipped catalogue, while a finger drags the modes
// to and fro, and while the modes are flicked one card on and the released list pulls the
// focused card into the centre.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include <unistd.h>
#include <filesystem>

#include "bench/allocation_counter.h"
#include "content/run/menu_music.h"
#include "content/screens/menu_templates.h"
#include "engine/anim/tween_engine.h"
#include "engine/anim/tweens.h"
#include "engine/audio/audio_device_virtual.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_factory.h"
#include "engine/store/key_value_store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_system.h"
#include "game/charts/song_description.h"
#include "game/prefs/pref_controller.h"
#include "game/screens/ui_mode.h"
#include "game/screens/ui_mode_mode.h"
#include "game/ui/scroll_infinite_lists.h"

namespace {

using namespace engine;

constexpr int kElements = 50;

class CarouselFrame {
public:
    CarouselFrame() {
        Log::SetQuiet(true);
        std::string error;
        auto render = RenderSystem::Create({.headless = true, .rasterizeEveryFrame = false}, error);
        input_ = engine_.AddSubsystem(std::make_unique<InputSystem>(true));
        engine_.AddSubsystem(std::make_unique<TweenEngine>());
        engine_.AddSubsystem(std::make_unique<UiSystem>());
        engine_.AddSubsystem(std::move(render));
        Tweens::SetCapacity(64, 16);
        SpriteFactory::Shared();
        GameObject* camera = GameObject::Create("Camera");
        camera->GetTransform()->SetLocalPosition({0, 0, -10});
        camera->AddComponent<Camera>();
        Build();
        for (int i = 0; i < 10; ++i) engine_.RunFrame();  // glyphs rasterised, buffers grown
    }

    // A finger held on the list, moving along a sine of 600 pixels each way.
    void Drag() {
        if (frame_ == 0) input_->FeedTouch(1, InputSystem::kTouchDown, {960, 540});
        const float x = 960 + 600 * std::sin(static_cast<float>(frame_) * 0.02f);
        input_->FeedTouch(1, InputSystem::kTouchMove, {x, 540});
        ++frame_;
        engine_.RunFrame();
    }
    // A spin of 5 s to another element, started again as soon as one ends.
    void Spin() {
        if (!list_->Snapping) list_->SnapWheel((list_->FocusedElementIndex + 17) % kElements);
        engine_.RunFrame();
    }

private:
    void Build() {
        Transform* root = UiFactory::CreateCanvas("Canvas")->GetTransform();
        GameObject* view = GameObject::Create<RectTransform>("Carousel", root);
        view->SetActive(false);
        auto* viewRect = static_cast<RectTransform*>(view->GetTransform());
        viewRect->SetSizeDelta({1800, 400});
        view->AddComponent<Image>()->SetColor({0.1f, 0.12f, 0.17f, 1});
        auto* scroll = view->AddComponent<ScrollRect>();
        scroll->SetMovement(ScrollRect::MovementType::Unrestricted);
        scroll->SetVertical(false);
        RectTransform* content = UiFactory::CreateRect("Content", viewRect, {0, 0}, {0, 0});
        scroll->SetContent(content);
        for (int i = 0; i < kElements; ++i) {
            Image* element =
                UiFactory::CreateImage("Element", content, {0, 0}, {10, 10}, {0.3f, 0.6f, 0.9f, 1});
            element->SetSprite(SpriteFactory::Shared().Get("RoundedSquare"));
            UiFactory::CreateText("Label", element->GetRectTransform(), {0, 0}, {200, 60},
                                  "Song " + std::to_string(i + 1), 30);
        }
        list_ = view->AddComponent<UISystem::ScrollInfiniteHorizontal>();
        list_->ScrollRect = scroll;
        list_->Content = content;
        list_->CenterElement = UiFactory::CreateRect("Centre", viewRect, {0, 0}, {240, 240});
        list_->Spacing = 20;
        list_->ElementShowCount = 7;
        list_->CheckInfiniteMultiplier = 2.5f;
        list_->AutoLogging = false;
        view->SetActive(true);
    }

    Engine engine_{EngineOptions{.simulatedClock = true}};
    InputSystem* input_ = nullptr;
    UISystem::ScrollInfiniteHorizontal* list_ = nullptr;
    long long frame_ = 0;
};

template <void (CarouselFrame::*Step)()>
void Run(benchmark::State& state) {
    CarouselFrame frame;
    for (int i = 0; i < 400; ++i) (frame.*Step)();  // a whole swing of the drag, the first spin made
    const long long before = bench::allocations.load();
    long long frames = 0;
    for (auto _ : state) {
        (frame.*Step)();
        ++frames;
    }
    state.counters["allocations_per_frame"] =
        static_cast<double>(bench::allocations.load() - before) / static_cast<double>(std::max(frames, 1LL));
    state.counters["elements"] = kElements;
}

void Carousel50Dragging(benchmark::State& state) {
    Run<&CarouselFrame::Drag>(state);
}
void Carousel50Snapping(benchmark::State& state) {
    Run<&CarouselFrame::Spin>(state);
}
BENCHMARK(Carousel50Dragging)->Unit(benchmark::kMicrosecond);
BENCHMARK(Carousel50Snapping)->Unit(benchmark::kMicrosecond);

class LevelSelectionFrame {
public:
    LevelSelectionFrame() {
        Log::SetQuiet(true);
        folder_ = std::filesystem::temp_directory_path() / ("zorvat-bench-modes-" + std::to_string(getpid()));
        KeyValueStore::SetSharedFolder(folder_.string());
        std::string error;
        auto render = RenderSystem::Create({.headless = true, .rasterizeEveryFrame = false}, error);
        input_ = engine_.AddSubsystem(std::make_unique<InputSystem>(true));
        engine_.AddSubsystem(std::make_unique<TweenEngine>());
        engine_.AddSubsystem(std::make_unique<UiSystem>());
        engine_.AddSubsystem(std::make_unique<VirtualAudioDevice>());
        engine_.AddSubsystem(std::move(render));
        Tweens::SetCapacity(6250, 3125);
        SpriteFactory::Shared();
        ZorvatGameplay::SongDescription::Instance()->Initialize();
        ZorvatGameplay::PrefController::InitPref();
        content::BuildMenuMusic();
        GameObject* camera = GameObject::Create("Camera");
        camera->GetTransform()->SetLocalPosition({0, 0, -10});
        camera->AddComponent<Camera>();
        Canvas* canvas = UiFactory::CreateCanvas("Canvas");
        GameObject* screenObject =
            Instantiate(*content::screens::BuildModeTemplate(), canvas->GetTransform());
        screen_ = screenObject->GetComponent<UISystem::UIMode>();
        screen_->Initialize();
        screen_->Show();
        songs_ = 0;
        for (const auto& mode : screen_->ScrollMode->ModeElements)
            if (mode->IsPlayable()) songs_ += static_cast<int>(mode->ScrollSong->SongElements.size());
        for (int i = 0; i < 10; ++i) engine_.RunFrame();  // glyphs rasterised, buffers grown
    }
    ~LevelSelectionFrame() {
        KeyValueStore::CloseShared();
        std::filesystem::remove_all(folder_);
    }

    // A finger held on the modes' titles, moving along a sine of 900 pixels each way.
    void Drag() {
        if (frame_ == 0) input_->FeedTouch(1, InputSystem::kTouchDown, {960, 840});
        const float x = 960 + 900 * std::sin(static_cast<float>(frame_) * 0.01f);
        input_->FeedTouch(1, InputSystem::kTouchMove, {x, 840});
        ++frame_;
        engine_.RunFrame();
    }
    // Every 1.5 s a flick of one card to the left, then the list pulls the focus in.
    void Snap() {
        const long long step = frame_ % 180;
        if (step == 0) input_->FeedTouch(1, InputSystem::kTouchDown, {1400, 840});
        if (step >= 1 && step <= 6)
            input_->FeedTouch(1, InputSystem::kTouchMove, {1400 - 120 * static_cast<float>(step), 840});
        if (step == 7) input_->FeedTouch(1, InputSystem::kTouchUp, {680, 840});
        ++frame_;
        engine_.RunFrame();
    }
    int Songs() const { return songs_; }

private:
    Engine engine_{EngineOptions{.simulatedClock = true}};
    InputSystem* input_ = nullptr;
    UISystem::UIMode* screen_ = nullptr;
    std::filesystem::path folder_;
    int songs_ = 0;
    long long frame_ = 0;
};

template <void (LevelSelectionFrame::*Step)()>
void RunLevelSelection(benchmark::State& state) {
    LevelSelectionFrame frame;
    // Two whole swings, every card and song previewed once.
    for (int i = 0; i < 1400; ++i) (frame.*Step)();
    const long long before = bench::allocations.load();
    long long frames = 0;
    for (auto _ : state) {
        (frame.*Step)();
        ++frames;
    }
    state.counters["allocations_per_frame"] =
        static_cast<double>(bench::allocations.load() - before) / static_cast<double>(std::max(frames, 1LL));
    state.counters["song_elements"] = frame.Songs();
}

void LevelSelectionDragging(benchmark::State& state) {
    RunLevelSelection<&LevelSelectionFrame::Drag>(state);
}
void LevelSelectionSnapping(benchmark::State& state) {
    RunLevelSelection<&LevelSelectionFrame::Snap>(state);
}
BENCHMARK(LevelSelectionDragging)->Unit(benchmark::kMicrosecond);
BENCHMARK(LevelSelectionSnapping)->Unit(benchmark::kMicrosecond);

}  // namespace
