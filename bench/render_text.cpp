// A headless frame with text on screen: 300 labels of a HUD's length, drawn as the game's
// headless run draws (geometry built, pixels drawn only when read) and rasterised; beside the
// same frames with the labels' quads cached, which is the floor of drawing text.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/render/text_label.h"

namespace {

using namespace engine;

constexpr int kLabels = 300;

// Draws vertices recorded once: the labels' quads, cached.
class CachedQuads final : public Renderer {
public:
    const Texture* texture = nullptr;
    std::vector<Vertex> vertices;
    std::vector<int> indices;

    void Emit(DrawContext& context) const override {
        context.list.UseTexture(texture);
        const int first = context.list.AddVertices(vertices.data(), static_cast<int>(vertices.size()));
        for (int i : indices) context.list.AddIndex(first + i);
    }
};

struct TextScreen {
    Engine engine{EngineOptions{.simulatedClock = true}};
    RenderSystem* render = nullptr;
    std::vector<TextLabel*> labels;

    explicit TextScreen(bool rasterize) {
        Log::SetQuiet(true);
        std::string error;
        render = engine.AddSubsystem(RenderSystem::Create(
            {.headless = true, .width = 1920, .height = 1080, .rasterizeEveryFrame = rasterize}, error));
        GameObject* cam = GameObject::Create("Camera");
        cam->GetTransform()->SetLocalPosition({0, 0, -10});
        cam->AddComponent<Camera>();
        for (int i = 0; i < kLabels; ++i) {
            GameObject* go = GameObject::Create("Label");
            go->GetTransform()->SetLocalPosition(
                {-8.0f + static_cast<float>(i % 6) * 3.2f, 4.6f - static_cast<float>(i / 6) * 0.19f, 0});
            auto* label = go->AddComponent<TextLabel>();
            label->SetText("Score " + std::to_string(1000 + i * 37) + " - Lantern");
            label->SetFontSize(0.16f);
            label->SetColor({0.9f, 0.8f, 0.3f, 1});
            labels.push_back(label);
        }
        engine.RunFrame();
    }

    // Replaces the labels by their quads as the last frame built them.
    void CacheQuads() {
        render->BuildGeometry();
        const DrawList& list = render->Geometry();
        auto* cached = GameObject::Create("Cached")->AddComponent<CachedQuads>();
        for (const DrawBatch& b : list.Batches()) {
            if (b.indexCount == 0) continue;
            cached->texture = b.texture;  // the labels share one face, so one batch
            cached->vertices.assign(list.Vertices().begin() + b.firstVertex,
                                    list.Vertices().begin() + b.firstVertex + b.vertexCount);
            cached->indices.assign(list.Indices().begin() + b.firstIndex,
                                   list.Indices().begin() + b.firstIndex + b.indexCount);
        }
        for (TextLabel* label : labels) label->SetEnabled(false);
        engine.RunFrame();
    }
};

void RunFrames(benchmark::State& state, bool rasterize, bool cached) {
    TextScreen screen(rasterize);
    if (cached) screen.CacheQuads();
    for (auto _ : state) screen.engine.RunFrame();
    state.counters["vertices"] = screen.render->Stats().vertices;
    Log::SetQuiet(false);
}

void BM_TextFrame(benchmark::State& state) {
    RunFrames(state, false, false);
}
void BM_TextFrame_CachedQuads(benchmark::State& state) {
    RunFrames(state, false, true);
}
void BM_TextFrameRasterised(benchmark::State& state) {
    RunFrames(state, true, false);
}
void BM_TextFrameRasterised_CachedQuads(benchmark::State& state) {
    RunFrames(state, true, true);
}
BENCHMARK(BM_TextFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TextFrame_CachedQuads)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TextFrameRasterised)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TextFrameRasterised_CachedQuads)->Unit(benchmark::kMicrosecond);

}  // namespace
