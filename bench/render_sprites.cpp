// 5,000 rotated, coloured factory sprites drawn headless on the software renderer: the whole
// frame, the vertex building alone, and the frame at a smaller surface.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_factory.h"
#include "engine/render/sprite_renderer.h"

namespace {

using namespace engine;

constexpr int kSprites = 5000;

// Builds the scene both benchmarks share. The renderer and transforms are held as plain pointers
// that this struct never deletes, so they are only for use while the field lives.
struct SpriteField {
    Engine engine{EngineOptions{.simulatedClock = true}};
    RenderSystem* render = nullptr;
    std::vector<Transform*> transforms;

    SpriteField(int width, int height) {
        Log::SetQuiet(true);
        std::string error;
        render = engine.AddSubsystem(RenderSystem::Create({.headless = true, .width = width, .height = height}, error));
        GameObject* cam = GameObject::Create("Camera");
        cam->GetTransform()->SetLocalPosition({0, 0, -10});
        cam->AddComponent<Camera>();
        const char* shapes[] = {"Square", "Circle", "Triangle", "Arrow", "Star", "Diamond", "Dot", "Ring"};
        // The fixed seed gives every benchmark the same field. Adding, removing or reordering a
        // Random call below changes all later sprites, and so the timings.
        Random::Seed(3);
        for (int i = 0; i < kSprites; ++i) {
            GameObject* go = GameObject::Create("Sprite");
            Transform* t = go->GetTransform();
            t->SetLocalPosition({Random::Range(-8.5f, 8.5f), Random::Range(-4.7f, 4.7f), 0});
            t->SetLocalRotation(Random::Range(0.0f, 360.0f));
            const float s = Random::Range(0.3f, 0.7f);
            t->SetLocalScale({s, s, 1});
            auto* r = go->AddComponent<SpriteRenderer>();
            // Shapes cycle, so neighbours in creation order differ and each of the eight gets 625
            // sprites.
            r->SetSprite(SpriteFactory::Shared().Get(shapes[i % 8]));
            r->SetColor({Random::Value(), Random::Value(), Random::Value(), 0.9f});
            transforms.push_back(t);
        }
        // One frame runs here, so first-frame work stays out of the timed loops.
        engine.RunFrame();
    }
    // Changes every sprite's rotation, so no frame repeats the one before; 240 calls make a full
    // turn.
    void Turn() {
        for (Transform* t : transforms) t->SetLocalRotation(t->LocalRotation() + 1.5f);
    }
};

void BM_Frame(benchmark::State& state) {
    SpriteField field(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        field.Turn();
        field.engine.RunFrame();
    }
    // Read after the loop, so both counters describe the last frame drawn, not a sum.
    state.counters["batches"] = field.render->Stats().batches;
    state.counters["vertices"] = field.render->Stats().vertices;
}
// The second size has a quarter of the pixels (518,400 against 2,073,600) with the same sprites,
// so the difference in time shows the cost that depends on pixels.
BENCHMARK(BM_Frame)->Args({1920, 1080})->Args({960, 540})->Unit(benchmark::kMillisecond);

// Collecting, sorting and building the vertices of every sprite, without rasterising.
void BM_BuildGeometry(benchmark::State& state) {
    SpriteField field(1920, 1080);
    for (auto _ : state) {
        // Turning is timed here as in BM_Frame, which keeps the two results comparable.
        field.Turn();
        field.render->BuildGeometry();
        benchmark::DoNotOptimize(field.render->Geometry().Vertices().data());
    }
}
BENCHMARK(BM_BuildGeometry)->Unit(benchmark::kMillisecond);

}  // namespace
