// The tweening engine: one update of 64,000 running float tweens (each writing its own float, and
// the same through setters) beside a hand-written loop that writes the same values (the floor),
// 1,000 sequences of 20 children, seeking a 20-child sequence, and the heap allocations made while
// creating within capacity and while updating. slot_bytes is the size of one tween's slot and
// reserved_per_tween all the engine reserved for the 64,000, divided by 64,000.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench/allocation_counter.h"
#include "engine/anim/ease.h"
#include "engine/anim/tweens.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/tween/dot_helper.h"

namespace {

using namespace engine;

constexpr int kFloatTweens = 64000;
constexpr float kFrame = 1.0f / 120.0f;
// Long enough that nothing completes while a benchmark runs.
constexpr float kLong = 1.0e6f;

// Starts the tweens, then times one update per iteration.
void UpdateRepeatedly(benchmark::State& state, TweenEngine& tweens, std::vector<float>& values) {
    tweens.Update(kFrame);
    for (auto _ : state) {
        tweens.Update(kFrame);
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    state.counters["tweens"] = kFloatTweens;
}

// 64,000 float tweens, each writing its own float (out-quad, the default curve).
void TweenUpdate64k(benchmark::State& state) {
    TweenEngine tweens;
    tweens.SetCapacity(kFloatTweens, 0);
    std::vector<float> values(kFloatTweens, 0);
    for (int k = 0; k < kFloatTweens; ++k)
        Tweens::ToFloat(&values[static_cast<std::size_t>(k)], 1.0f + static_cast<float>(k % 7), kLong);
    UpdateRepeatedly(state, tweens, values);
    state.counters["slot_bytes"] = static_cast<double>(TweenEngine::SlotBytes());
    state.counters["reserved_per_tween"] = static_cast<double>(tweens.BytesReserved()) / kFloatTweens;
}
BENCHMARK(TweenUpdate64k)->Unit(benchmark::kMicrosecond);

// The same through a getter and a setter of the caller's, one call per value.
void TweenUpdate64kSetters(benchmark::State& state) {
    TweenEngine tweens;
    tweens.SetCapacity(kFloatTweens, 0);
    std::vector<float> values(kFloatTweens, 0);
    for (int k = 0; k < kFloatTweens; ++k) {
        float* v = &values[static_cast<std::size_t>(k)];
        Tweens::ToFloat([v] { return *v; }, [v](float x) { *v = x; }, 1.0f + static_cast<float>(k % 7),
                        kLong);
    }
    UpdateRepeatedly(state, tweens, values);
}
BENCHMARK(TweenUpdate64kSetters)->Unit(benchmark::kMicrosecond);

// The floor: a plain loop over an array of {start, end, duration, elapsed} records, floats, the
// out-quad ease written inline, each value written to its own float. Keep it this plain: the
// engine is compared against it.
void HandWrittenFloor64k(benchmark::State& state) {
    struct Plain {
        float start, end, duration, elapsed;
    };
    std::vector<float> values(kFloatTweens, 0);
    std::vector<Plain> plain;
    plain.reserve(kFloatTweens);
    for (int k = 0; k < kFloatTweens; ++k) plain.push_back({0, 1.0f + static_cast<float>(k % 7), kLong, 0});
    for (auto _ : state) {
        for (std::size_t k = 0; k < plain.size(); ++k) {
            Plain& p = plain[k];
            p.elapsed = std::min(p.elapsed + kFrame, p.duration);
            const float f = p.elapsed / p.duration;
            values[k] = p.start + (p.end - p.start) * (-f * (f - 2));
        }
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    state.counters["tweens"] = kFloatTweens;
}
BENCHMARK(HandWrittenFloor64k)->Unit(benchmark::kMicrosecond);

Sequence MakeSequence(std::vector<float>& values, std::size_t first, float childDuration) {
    Sequence s = Tweens::NewSequence();
    for (std::size_t c = 0; c < 20; ++c) {
        float* v = &values[first + c];
        Tween t = Tweens::ToFloat([v] { return *v; }, [v](float x) { *v = x; }, 1, childDuration);
        // Every other child joins the one before, as the hazards' phases do.
        if (c % 2 == 0)
            s.Append(t);
        else
            s.Join(t.SetDelay(childDuration * 0.25f));
    }
    return s;
}

void Sequences1000x20(benchmark::State& state) {
    TweenEngine tweens;
    tweens.SetCapacity(21000, 1000);
    std::vector<float> values(20000, 0);
    // All twenty children run at once, each a little behind the one before: the most work a
    // sequence update can have.
    for (std::size_t k = 0; k < 1000; ++k) {
        Sequence seq = Tweens::NewSequence();
        for (std::size_t c = 0; c < 20; ++c) {
            float* v = &values[k * 20 + c];
            seq.Join(
                Tweens::ToFloat([v] { return *v; }, [v](float x) { *v = x; }, 1, kLong).SetDelay(0.001f));
        }
    }
    tweens.Update(kFrame);
    for (auto _ : state) {
        tweens.Update(kFrame);
        benchmark::DoNotOptimize(values.data());
    }
}
BENCHMARK(Sequences1000x20)->Unit(benchmark::kMicrosecond);

void Goto20ChildSequence(benchmark::State& state) {
    TweenEngine tweens;
    std::vector<float> values(20, 0);
    Sequence s = MakeSequence(values, 0, 0.5f);
    s.SetAutoKill(false);
    const float full = s.Duration();
    // Alternate between early and late points so that every seek passes most of the children.
    float times[] = {0.05f * full, 0.95f * full, 0.3f * full, 0.7f * full};
    std::size_t k = 0;
    for (auto _ : state) {
        s.Goto(times[k++ % 4]);
        benchmark::DoNotOptimize(values.data());
    }
}
BENCHMARK(Goto20ChildSequence)->Unit(benchmark::kNanosecond);

// Counts allocations while creating tweens, sequences and shortcut-built phases within the
// reserved capacity, and while updating, seeking and playing them backwards for 1,000 frames.
void AllocationCounts(benchmark::State& state) {
    Log::SetQuiet(true);
    Engine engine(EngineOptions{.simulatedClock = true});
    TweenEngine tweens;
    tweens.SetCapacity(6250, 3125);
    std::vector<float> values(6000, 0);
    std::vector<GameObject*> objects;
    for (int k = 0; k < 100; ++k) objects.push_back(GameObject::Create("Part"));
    long long creating = 0, updating = 0;
    for (auto _ : state) {
        const long long before = bench::allocations.load();
        Sequence mains[100];
        for (std::size_t k = 0; k < 100; ++k) {
            mains[k] = MakeSequence(values, k * 20, 1.0f);
            Transform* t = objects[k]->GetTransform();
            using TweenSystem::DOTHelper;
            mains[k].Append(DOTHelper::AcDeactive(DOTHelper::Scale(t, 0, 1, 0.5f), objects[k]));
            mains[k].Append(DOTHelper::AcDeactive(DOTHelper::AddTweener(1), objects[k]));
            mains[k].Append(
                DOTHelper::AcDeactive(DOTHelper::MoveSinSpeedRotateAngle(t, {}, 30, 1, 2, 2, 3), objects[k]));
            mains[k].Join(DOTHelper::RotateSpeed(t, 0, 2, 90));
            mains[k].SetAutoKill(false);
            mains[k].Pause();
        }
        for (std::size_t k = 2000; k < 6000; ++k) {
            float* v = &values[k];
            Tweens::ToFloat([v] { return *v; }, [v](float x) { *v = x; }, 1, kLong).OnUpdate([v] {
                *v += 0;
            });
        }
        creating = bench::allocations.load() - before;

        const long long mid = bench::allocations.load();
        for (int frame = 0; frame < 1000; ++frame) {
            if (frame == 0)
                for (Sequence& s : mains) s.Goto(1.5f, true);
            if (frame == 500)
                for (Sequence& s : mains) s.PlayBackwards();
            tweens.Update(kFrame);
        }
        updating = bench::allocations.load() - mid;
        state.PauseTiming();
        tweens.KillAll();
        state.ResumeTiming();
    }
    state.counters["allocs_create"] = static_cast<double>(creating);
    state.counters["allocs_update"] = static_cast<double>(updating);
    if (creating != 0 || updating != 0) {
        std::fprintf(stderr, "create %lld update %lld\n", creating, updating);
        state.SkipWithError("the tweening engine allocated");
    }
}
BENCHMARK(AllocationCounts)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
