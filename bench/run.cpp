// A run of a generated dense chart: 2,000 records of the six moving shapes, the four trains (20
// elements each) and the wave line over the 64-second song "Clock", about 340 of them open at
// once. RunCreation times loading the "Gameplay Scene" (taking every hazard from the pools and
// preparing it), once with empty pools and once with the pools the previous run filled. RunFrames
// plays the whole song and reports the CPU time of each frame (the controller's classification,
// the hazards' animations, the audio mix) as median and 99th percentile, and the heap allocations
// per frame after the first frame (allocs_per_frame); with emitters:1 it plays a chart of the
// emitters and areas instead: 300 records, circles of 40 bullets, explosions into 40, rains of 30
// squares, falling squares and the six areas in turn. RunRevive times the frames of a free revive
// with about 1,100 hazards to rebuild. RunWhole plays the road of one run of the starter chart
// "Clock" with the avatar steered, its collisions, the checkpoints it touches and, after the song,
// the end point it is steered to, and reports the same per-frame figures from the first move to
// "PlayerEndGame"; its start-up has the game's sound manager and statistics bridge and runs the
// seconds of the first screens before the run is loaded. With replay:1 it measures the second
// run of the process, loaded again after Replay's unload.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/allocation_counter.h"
#include "bench/headless_run.h"
#include "content/content_registry.h"
#include "engine/anim/tween_engine.h"
#include "engine/audio/audio_device_virtual.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics_world.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_factory.h"
#include "engine/services/analytics.h"
#include "engine/services/analytics_local.h"
#include "game/ads/corvane_bridge.h"
#include "game/charts/song_data.h"
#include "game/charts/song_description.h"
#include "game/core/event_system_helper.h"
#include "game/core/screen_helper.h"
#include "game/core/startup_helper.h"
#include "game/player/player.h"
#include "game/run/end_point_gameplay.h"
#include "game/run/note_controller_gameplay.h"
#include "game/sound/sound_list.h"

namespace {

using namespace engine;
using ZorvatGameplay::NoteControllerGameplay;

constexpr int kRecords = 2000;
constexpr double kFrame = 1.0 / 120.0;
constexpr double kStartUpSeconds = 5;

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

// Circles of 40 bullets, explosions into 40 bullets, rains of 30 squares and, in turn, the six
// areas and the falling square, over 3 to 56 s: about 25 open at once, some 700 pieces.
std::string EmitterChart() {
    constexpr int kEmitterRecords = 300;
    const int others[] = {3, 24, 9, 10, 11, 6, 13};
    std::string notes;
    for (int i = 0; i < kEmitterRecords; ++i) {
        const float t = 3.0f + 53.0f * static_cast<float>(i) / kEmitterRecords;
        char buffer[640];
        switch (i % 4) {
            case 0:
                std::snprintf(
                    buffer, sizeof buffer,
                    R"({"NoteID": 19, "Timestamp": %.4f, "PositionX": %d, "PositionY": 1, "Scale": 0.6,)"
                    R"( "BulletCount": 40, "BulletSpace": 1.5, "RotateDuration": 1, "RotateSpeed": 18,)"
                    R"( "RotateWhenMove": true, "DelayMove": 0.05, "MoveDuration": 3, "MoveSpeed": 4,)"
                    R"( "MoveType": %d, "Amplitude": 0.3, "Frequency": 2})",
                    t, i % 10 - 5, i / 4 % 4);
                break;
            case 1:
                std::snprintf(
                    buffer, sizeof buffer,
                    R"({"NoteID": 12, "Timestamp": %.4f, "Scale": 0.5, "Side": %d, "BulletCount": 30,)"
                    R"( "RandomBulletSpeed": true, "BulletSpeedFrom": 3, "BulletSpeedTo": 6,)"
                    R"( "RandomBulletLifeTime": true, "BulletLifeTimeFrom": 2, "BulletLifeTimeTo": 4})",
                    t, i / 4 % 4);
                break;
            case 2:
                std::snprintf(
                    buffer, sizeof buffer,
                    R"({"NoteID": 7, "Timestamp": %.4f, "RandomPosition": true, "ShowFromSide": true,)"
                    R"( "RandomSide": true, "WarningDuration": 1, "ShowDuration": 0.5, "BulletCount": 40,)"
                    R"( "MoveDuration": 3, "MoveType": 1, "MoveSpeed": 4, "Amplitude": 0.3, "Frequency": 2})",
                    t);
                break;
            default:
                std::snprintf(
                    buffer, sizeof buffer,
                    R"({"NoteID": %d, "Timestamp": %.4f, "PositionX": 1, "Scale": 0.5, "Direction": %d,)"
                    R"( "ScaleType": 1, "SizeLazer": 0.5, "HeightScale": 0.5, "WarningDuration": 1,)"
                    R"( "ShowDuration": 0.5, "LifeDuration": 1, "HideDuration": 0.5, "FallDuration": 1,)"
                    R"( "LifeEffect": 0.5, "LifeCenterDuration": 0.5, "LifeBorderDuration": 1})",
                    others[i / 4 % 7], t, i / 4 % 2);
                break;
        }
        if (i) notes += ",\n";
        notes += buffer;
    }
    return R"({"Song Infos": {"SongClip": "Clock", "Mode": 2}, "Notes": [)" + notes + "]}";
}

std::shared_ptr<const ZorvatGameplay::SongData> Song(bool emitters) {
    static const auto dense = std::make_shared<const ZorvatGameplay::SongData>(DenseChart(), "dense chart");
    if (!emitters) return dense;
    static const auto emitterSong =
        std::make_shared<const ZorvatGameplay::SongData>(EmitterChart(), "emitter chart");
    return emitterSong;
}

// The game's start-up on the simulated clock, without a window: the tweening engine, the
// virtual audio device, the content; for a whole run also scripted input and physics, in the
// program's order.
struct Game {
    Engine engine{EngineOptions{.simulatedClock = true, .frameTime = kFrame}};
    explicit Game(bool emitters = false, bool whole = false) {
        if (InputSystem* input = bench::StartHeadlessRun(engine, whole)) input->SetPlatformDevices(false);
        if (whole) {
            // The sound list's manager and the statistics bridge, whose events go to a folder of
            // the bench's own.
            if (const auto* sounds = SoundSystem::SoundList::Instance()) sounds->CreateManager();
            AnalyticsService::Install(std::make_unique<LocalAnalytics>(
                (std::filesystem::temp_directory_path() / "zorvat-bench-run").string()));
            ZorvatGameplay::CorvaneBridge::CreateBridges();
        }
        content::RegisterContent();
        // The seconds of the splash and home screens: the consent step and the first advert
        // load are behind when a run starts.
        if (whole)
            for (int i = 0; i < static_cast<int>(kStartUpSeconds / kFrame); ++i) engine.RunFrame();
        if (whole) {
            ZorvatGameplay::SongDescription::Instance()->Initialize();
            NoteControllerGameplay::SetRunSong("Clock", ZorvatGameplay::SeasonID::Spring);
        } else {
            NoteControllerGameplay::SetRunSong(Song(emitters), ZorvatGameplay::SeasonID::Winter);
        }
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

// The frame times and allocations per frame of a benchmark that plays frames.
void FrameCounters(benchmark::State& state, const std::vector<double>& frames, long long allocated) {
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["frame_ms_median"] = Percentile(frames, 0.5);
    state.counters["frame_ms_p99"] = Percentile(frames, 0.99);
    state.counters["frame_ms_max"] = Percentile(frames, 1.0);
    state.counters["allocs_per_frame"] = static_cast<double>(allocated) / static_cast<double>(frames.size());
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
        Game game(state.range(0) != 0);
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
    FrameCounters(state, frames, allocated);
    state.counters["peak_open_hazards"] = peakOpen;
}
BENCHMARK(RunFrames)->Arg(0)->Arg(1)->ArgName("emitters")->Unit(benchmark::kMillisecond)->Iterations(3);

// A free revive at 30 s back to a checkpoint at 25 s: the 400 frames of the 3-second rewind, the
// drops, the wait and the rebuild of every remaining hazard; their heap allocations, and the
// slowest frame (the rebuild).
void RunRevive(benchmark::State& state) {
    using Events = ZorvatGameplay::EventSystemHelper;
    std::vector<double> frames;
    long long allocated = 0;
    std::size_t rebuilt = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Game game;
        NoteControllerGameplay* controller = game.Load();
        ZorvatGameplay::Player::Practice = true;
        Events::EmitEvent(Events::PlayerFirstMove);
        while (controller->SongTime() < 30.0f) game.engine.RunFrame();
        Events::EmitEvent(Events::SetSaveTime, {25.0f});
        frames.clear();
        frames.reserve(400);
        const long long before = bench::allocations.load();
        using clock = std::chrono::steady_clock;
        state.ResumeTiming();
        Events::EmitEvent(Events::PlayerCanRevive);
        for (int i = 0; i < 400; ++i) {
            const auto start = clock::now();
            game.engine.RunFrame();
            frames.push_back(std::chrono::duration<double, std::milli>(clock::now() - start).count());
        }
        state.PauseTiming();
        allocated = bench::allocations.load() - before;
        rebuilt = controller->GameplayNotes().size();
        state.ResumeTiming();
    }
    state.counters["hazards_rebuilt"] = static_cast<double>(rebuilt);
    state.counters["frame_ms_median"] = Percentile(frames, 0.5);
    state.counters["frame_ms_max"] = Percentile(frames, 1.0);
    state.counters["allocs"] = static_cast<double>(allocated);
}
BENCHMARK(RunRevive)->Unit(benchmark::kMillisecond)->Iterations(3);

int checkpoints = 0;
bool won = false;
void OnCheckpoint(const ZorvatGameplay::EventPayload&) {
    ++checkpoints;
}
void OnEndGame(const ZorvatGameplay::EventPayload&) {
    won = true;
}

// Plays the loaded run from the first move to "PlayerEndGame": along the song the avatar circles
// the middle, after it it goes for the end point. Each frame's CPU time after the first move goes
// to `frames`; `allocated` counts the heap allocations of those frames.
void PlayWhole(Game& game, std::vector<double>& frames, long long& allocated) {
    using Events = ZorvatGameplay::EventSystemHelper;
    checkpoints = 0;
    won = false;
    Events::StartListening(Events::CountCheckPointCheck, &OnCheckpoint);
    Events::StartListening(Events::PlayerEndGame, &OnEndGame);
    InputSystem* input = InputSystem::Current();
    const Transform* avatar = SceneManager::FindObjectOfType<ZorvatGameplay::Player>()->GetTransform();
    const Transform* goal = nullptr;
    frames.clear();
    input->FeedScriptedMove({1, 0});  // the first move
    game.engine.RunFrame();
    const long long before = bench::allocations.load();
    using clock = std::chrono::steady_clock;
    for (int frame = 0; !won && frame < 20000; ++frame) {
        Vector2 stick{std::cos(frame * 0.01f), std::sin(frame * 0.013f)};
        if (!goal)
            if (auto* end = SceneManager::FindObjectOfType<ZorvatGameplay::EndPointGameplay>())
                goal = end->GetTransform();
        if (goal) {
            const Vector3 to = goal->Position() - avatar->Position();
            const float length = std::sqrt(to.x * to.x + to.y * to.y);
            stick = length > 0.05f ? Vector2{to.x / length, to.y / length} : Vector2{};
        }
        input->FeedScriptedMove(stick);
        const auto start = clock::now();
        game.engine.RunFrame();
        frames.push_back(std::chrono::duration<double, std::milli>(clock::now() - start).count());
    }
    allocated = bench::allocations.load() - before;
    Events::StopListening(Events::CountCheckPointCheck, &OnCheckpoint);
    Events::StopListening(Events::PlayerEndGame, &OnEndGame);
}

// With replay:1 the measured run is the second of the process, after Replay's unload: it plays on
// the pools, colliders and sounds the first run used.
void RunWhole(benchmark::State& state) {
    const bool replay = state.range(0) != 0;
    std::vector<double> frames;
    frames.reserve(12000);
    long long allocated = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Game game(false, true);
        // In practice the hits are counted and flashed but never end the run before its goal.
        ZorvatGameplay::Player::Practice = true;
        game.Load();
        if (replay) {
            PlayWhole(game, frames, allocated);
            ZorvatGameplay::EventSystemHelper::EmitEvent(
                ZorvatGameplay::EventSystemHelper::StartUnloadGameplay);
            game.engine.RunFrame();
            game.Load();
        }
        state.ResumeTiming();
        PlayWhole(game, frames, allocated);
        state.PauseTiming();
        ZorvatGameplay::Player::Practice = false;
        state.ResumeTiming();
    }
    FrameCounters(state, frames, allocated);
    state.counters["checkpoints"] = checkpoints;
    state.counters["won"] = won;
}
BENCHMARK(RunWhole)->Arg(0)->Arg(1)->ArgName("replay")->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
