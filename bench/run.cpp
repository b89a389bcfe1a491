// A run of a generated dense chart: 2,000 records of the six moving shapes, the four trains (20
// elements each) and the wave line over the 64-second song "Clock", about 340 of them open at
// once. RunCreation times loading the "Gameplay Scene" (taking every hazard from the pools and
// preparing it), once with empty pools and once with the pools the previous run filled. RunFrames
// plays the whole song and reports the CPU time of each frame (the controller's classification,
// the hazards' animations, the audio mix) as median and 99th percentile, and the heap allocations
// per frame after the first frame (allocs_per_frame).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/allocation_counter.h"
#include "content/content_registry.h"
#include "engine/anim/tween_engine.h"
#include "engine/audio/audio_device_virtual.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_factory.h"
#include "game/charts/song_data.h"
#include "game/core/event_system_helper.h"
#include "game/core/screen_helper.h"
#include "game/core/startup_helper.h"
#include "game/player/player.h"
#include "game/run/note_controller_gameplay.h"

namespace {

using namespace engine;
using ZorvatGameplay::NoteControllerGameplay;

constexpr int kRecords = 2000;
constexpr double kFrame = 1.0 / 120.0;

// Eleven kinds in turn, every show and hide type, waves and spins, over 2 to 56 s: each window
// lasts about 8 to 10 s, so about 340 are open at once.
std::string DenseChart() {
    const int kinds[] = {1, 4, 14, 23, 16, 8, 2, 5, 15, 17, 18};
    std::string notes;
    for (int i = 0; i < kRecords; ++i) {
        const int kind = kinds[i % 11];
        const float t = 3.0f + 53.0f * static_cast<float>(i) / kRecords;
        char buffer[768];
        std::snprintf(
            buffer, sizeof buffer,
            R"({"NoteID": %d, "Timestamp": %.4f, "PositionX": %.2f, "PositionY": %.2f, "Scale": 0.6,)"
            R"( "Rotation": %d, "RandomPosition": %s, "ShowType": %d, "ShowDuration": 0.5, "ShowEase": %d,)"
            R"( "ShowScale": 0.1, "ShowSide": %d, "ShowMoveX": -4, "ShowMoveY": 3, "IdleDuration": 0.5,)"
            R"( "MoveDuration": 8, "MoveSpeed": 1.2, "MoveType": %d, "Amplitude": 0.6, "Frequency": 1.5,)"
            R"( "MoveRotate": %s, "RotateSpeed": 20, "LifeDuration": 8, "ImagePath": "Pictures/Clock Face",)"
            R"( "HideType": %d, "HideDuration": 0.5, "HideEase": %d, "HideSide": %d, "HideFade": 0,)"
            R"( "CountFront": 12, "CountBack": 8, "Fade": true, "MoveDelay": 0.1, "HeightScreen": 0.1})",
            kind, t, -7.0f + static_cast<float>(i % 15), -4.0f + static_cast<float>(i % 9), (i * 37) % 360,
            i % 11 == 0 ? "true" : "false", i % 5, i % 32, i % 4, i % 4, i % 2 ? "true" : "false",
            (i + 2) % 5, (i * 3) % 32, (i + 1) % 4);
        if (i) notes += ",\n";
        notes += buffer;
    }
    return R"({"Song Infos": {"SongClip": "Clock", "Mode": 2}, "Notes": [)" + notes + "]}";
}

// The game's start-up on the simulated clock, without a window: the tweening engine, the
// virtual audio device, the content.
struct Game {
    Engine engine{EngineOptions{.simulatedClock = true, .frameTime = kFrame}};
    Game() {
        Log::SetQuiet(true);
        engine.AddSubsystem(std::make_unique<TweenEngine>());
        engine.AddSubsystem(std::make_unique<VirtualAudioDevice>());
        RegisterSpriteLoader();
        SpriteFactory::Shared();
        ZorvatGameplay::StartupHelper::Initialize();
        content::RegisterContent();
        static const auto song = std::make_shared<ZorvatGameplay::SongData>(DenseChart(), "dense chart");
        NoteControllerGameplay::SetRunSong(song, ZorvatGameplay::SeasonID::Winter);
    }
    ~Game() {
        ZorvatGameplay::ScreenHelper::ResetStatics();
        ZorvatGameplay::EventSystemHelper::Clear();
    }
    NoteControllerGameplay* Load() {
        SceneManager::LoadScene("Gameplay Scene");
        return SceneManager::FindObjectOfType<NoteControllerGameplay>();
    }
};

double Percentile(std::vector<double> v, double q) {
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(q * static_cast<double>(v.size() - 1))];
}

void RunCreation(benchmark::State& state) {
    const bool warmPools = state.range(0) != 0;
    std::size_t hazards = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto game = std::make_unique<Game>();
        if (warmPools) {
            game->Load();
            ZorvatGameplay::EventSystemHelper::EmitEvent(
                ZorvatGameplay::EventSystemHelper::StartUnloadGameplay);
            game->engine.RunFrame();
        }
        state.ResumeTiming();
        NoteControllerGameplay* controller = game->Load();
        benchmark::DoNotOptimize(controller);
        state.PauseTiming();
        hazards = controller->GameplayNotes().size();
        game.reset();
        state.ResumeTiming();
    }
    state.counters["hazards"] = static_cast<double>(hazards);
}
BENCHMARK(RunCreation)->Arg(0)->Arg(1)->ArgName("warm_pools")->Unit(benchmark::kMillisecond)->Iterations(5);

void RunFrames(benchmark::State& state) {
    std::vector<double> frames;
    long long allocated = 0;
    int open = 0, peakOpen = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Game game;
        NoteControllerGameplay* controller = game.Load();
        frames.clear();
        frames.reserve(8000);
        // The avatar's first move starts the song; in practice its hits never rewind the run.
        ZorvatGameplay::Player::Practice = true;
        ZorvatGameplay::EventSystemHelper::EmitEvent(ZorvatGameplay::EventSystemHelper::PlayerFirstMove);
        game.engine.RunFrame();
        const long long before = bench::allocations.load();
        using clock = std::chrono::steady_clock;
        state.ResumeTiming();
        while (controller->SongTime() < 60.0f) {
            const auto start = clock::now();
            game.engine.RunFrame();
            frames.push_back(std::chrono::duration<double, std::milli>(clock::now() - start).count());
            open = 0;
            for (const auto& note : controller->GameplayNotes())
                open += note->NoteState == ZorvatGameplay::NoteState::Rhythm;
            peakOpen = std::max(peakOpen, open);
        }
        state.PauseTiming();
        allocated = bench::allocations.load() - before;
        state.ResumeTiming();
    }
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["frame_ms_median"] = Percentile(frames, 0.5);
    state.counters["frame_ms_p99"] = Percentile(frames, 0.99);
    state.counters["frame_ms_max"] = Percentile(frames, 1.0);
    state.counters["allocs_per_frame"] = static_cast<double>(allocated) / static_cast<double>(frames.size());
    state.counters["peak_open_hazards"] = peakOpen;
}
BENCHMARK(RunFrames)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
