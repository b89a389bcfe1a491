// Emitting an event with a payload to a few listeners, as the run does every physics step; the
// allocs_per_emit counter shows that emission allocates nothing.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/core/event_system_helper.h"

namespace {
std::atomic<long> allocations{0};
}  // namespace

// Counting replacements of the global allocation functions; GCC cannot see that they pair up.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using ZorvatGameplay::EventPayload;
using ZorvatGameplay::EventSystemHelper;

class Bar : public engine::Behaviour {
public:
    float fill = 0;
    void OnTime(const EventPayload& payload) { fill = payload.Get<float>(0); }
};

void BM_EmitWithPayload(benchmark::State& state) {
    engine::Engine engine{engine::EngineOptions{.simulatedClock = true}};
    EventSystemHelper::Clear();
    Bar* last = nullptr;
    for (int i = 0; i < state.range(0); ++i) {
        last = engine::GameObject::Create("Bar")->AddComponent<Bar>();
        EventSystemHelper::StartListening(EventSystemHelper::TimeAudioChange, last, &Bar::OnTime);
    }
    float position = 0;
    const long before = allocations.load();
    for (auto _ : state) {
        position += 0.001f;
        EventSystemHelper::EmitEvent(EventSystemHelper::TimeAudioChange, {position});
        benchmark::DoNotOptimize(last->fill);
    }
    state.counters["allocs_per_emit"] =
        static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations());
    EventSystemHelper::Clear();
}

BENCHMARK(BM_EmitWithPayload)->Arg(1)->Arg(4)->Arg(32);

}  // namespace
