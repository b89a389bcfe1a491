// The frame loop calling per-frame work of 10,000 components: each called by the engine, or all
// called by the batch service.
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/core/mono_batch.h"
#include "game/core/mono_batch_service.h"

namespace {

constexpr int kComponents = 10000;

class PlainMover : public engine::Behaviour {
public:
    float travelled = 0;
    void Update() override { travelled += engine::Time::deltaTime(); }
};

class BatchedMover : public ZorvatGameplay::Batched<BatchedMover> {
public:
    float travelled = 0;
    void BatchedUpdate() override { travelled += engine::Time::deltaTime(); }
};

template <class Mover>
void RunFrames(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    engine::Engine engine{engine::EngineOptions{.simulatedClock = true}};
    Mover* last = nullptr;
    for (int i = 0; i < kComponents; ++i) last = engine::GameObject::Create("Mover")->AddComponent<Mover>();
    engine.RunFrame();  // every Start out of the way
    for (auto _ : state) {
        engine.RunFrame();
        benchmark::DoNotOptimize(last->travelled);
    }
    state.SetItemsProcessed(state.iterations() * kComponents);
    engine::Log::SetQuiet(false);
}

void BM_FrameLoop_PlainUpdate(benchmark::State& state) {
    RunFrames<PlainMover>(state);
}
void BM_FrameLoop_BatchedUpdate(benchmark::State& state) {
    RunFrames<BatchedMover>(state);
}

BENCHMARK(BM_FrameLoop_PlainUpdate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameLoop_BatchedUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
