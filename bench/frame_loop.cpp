// The frame loop calling per-frame work of 10,000 components: each called by the engine, or all
// called by the batch service; beside a frame with none of them, and one component doing the
// same work over an array, which is the floor of what batching could reach.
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

// All the movers' work in one update, over their values side by side.
class ArrayMover : public engine::Behaviour {
public:
    float values[kComponents] = {};
    float travelled = 0;
    void Update() override {
        for (float& v : values) v += engine::Time::deltaTime();
        travelled = values[kComponents - 1];
    }
};

template <class Mover>
void RunFrames(benchmark::State& state, int objects = kComponents, int movesPerFrame = kComponents) {
    engine::Log::SetQuiet(true);
    engine::Engine engine{engine::EngineOptions{.simulatedClock = true}};
    Mover* last = engine::GameObject::Create("Mover")->AddComponent<Mover>();
    for (int i = 1; i < objects; ++i) last = engine::GameObject::Create("Mover")->AddComponent<Mover>();
    engine.RunFrame();  // every Start out of the way
    for (auto _ : state) {
        engine.RunFrame();
        benchmark::DoNotOptimize(last->travelled);
    }
    state.SetItemsProcessed(state.iterations() * movesPerFrame);
    engine::Log::SetQuiet(false);
}

void BM_FrameLoop_PlainUpdate(benchmark::State& state) {
    RunFrames<PlainMover>(state);
}
void BM_FrameLoop_BatchedUpdate(benchmark::State& state) {
    RunFrames<BatchedMover>(state);
}

void BM_FrameLoop_OneMover(benchmark::State& state) {
    RunFrames<PlainMover>(state, 1, 1);
}
void BM_FrameLoop_ArrayUpdate(benchmark::State& state) {
    RunFrames<ArrayMover>(state, 1);
}

BENCHMARK(BM_FrameLoop_PlainUpdate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameLoop_BatchedUpdate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameLoop_OneMover)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameLoop_ArrayUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
