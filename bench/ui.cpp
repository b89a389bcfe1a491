// The UI toolkit: one headless frame (input, UI system, layout and the geometry of every canvas)
// of a screen of 300 elements — 100 images, 100 texts and 100 buttons (each with its label) —
// unchanged, with one element moving every frame, and the same frame with no UI as the floor.
// Each reports the heap allocations per frame; an unchanged frame must make none.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/allocation_counter.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_factory.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_system.h"

namespace {

using namespace engine;

// Moves one element along a circle every frame.
class Orbit : public Behaviour {
public:
    void Update() override {
        t_ += 1.0f / 120;
        if (auto* r = dynamic_cast<RectTransform*>(GetTransform()))
            r->SetAnchoredPosition({300 * std::cos(t_), 200 * std::sin(t_)});
    }

private:
    float t_ = 0;
};

class UiFrame {
public:
    explicit UiFrame(bool withUi, bool animated) {
        Log::SetQuiet(true);
        std::string error;
        auto render = RenderSystem::Create({.headless = true, .rasterizeEveryFrame = false}, error);
        engine_.AddSubsystem(std::make_unique<InputSystem>(true));
        engine_.AddSubsystem(std::make_unique<UiSystem>());
        engine_.AddSubsystem(std::move(render));
        SpriteFactory::Shared();
        GameObject* camera = GameObject::Create("Camera");
        camera->GetTransform()->SetLocalPosition({0, 0, -10});
        camera->AddComponent<Camera>();
        if (withUi) Build(animated);
        for (int i = 0; i < 10; ++i) engine_.RunFrame();  // glyphs rasterised, buffers grown
    }
    void Frame() { engine_.RunFrame(); }

private:
    void Build(bool animated) {
        Transform* root = UiFactory::CreateCanvas("Canvas")->GetTransform();
        for (int i = 0; i < 100; ++i) {
            const float x = -900 + 180.0f * static_cast<float>(i % 10),
                        y = 450 - 90.0f * static_cast<float>(i / 10);
            Image* image = UiFactory::CreateImage("Image", root, {x, y}, {60, 60}, {0.3f, 0.6f, 0.9f, 1});
            if (i % 2) image->SetSprite(SpriteFactory::Shared().Get("RoundedSquare"));
            UiFactory::CreateText("Text", root, {x + 50, y}, {100, 40}, "Item " + std::to_string(i), 22);
            UiFactory::CreateButton("Button", root, {x + 30, y - 40}, {150, 36}, "Go " + std::to_string(i));
        }
        if (animated) GameObject::Create<RectTransform>("Mover", root)->AddComponent<Orbit>();
        if (animated) {
            GameObject* mover = root->GetGameObject()->GetChild(root->GetGameObject()->ChildCount() - 1);
            mover->AddComponent<Image>();
        }
    }
    Engine engine_{EngineOptions{.simulatedClock = true}};
};

void Run(benchmark::State& state, bool withUi, bool animated) {
    UiFrame frame(withUi, animated);
    const long long before = bench::allocations.load();
    long long frames = 0;
    for (auto _ : state) {
        frame.Frame();
        ++frames;
    }
    state.counters["allocations_per_frame"] =
        static_cast<double>(bench::allocations.load() - before) / static_cast<double>(std::max(frames, 1LL));
    state.counters["elements"] = withUi ? 300 : 0;
}

void UiFrameFloorNoUi(benchmark::State& state) {
    Run(state, false, false);
}
void UiFrame300Unchanged(benchmark::State& state) {
    Run(state, true, false);
}
void UiFrame300OneAnimated(benchmark::State& state) {
    Run(state, true, true);
}
BENCHMARK(UiFrameFloorNoUi)->Unit(benchmark::kMicrosecond);
BENCHMARK(UiFrame300Unchanged)->Unit(benchmark::kMicrosecond);
BENCHMARK(UiFrame300OneAnimated)->Unit(benchmark::kMicrosecond);

}  // namespace
