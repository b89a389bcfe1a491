// How the avatar feels: a headless practice run of "Clock" (the game's start-up on the simulated
// clock, the run's scene with its avatar) steered along a scripted path of stick changes and
// dashes, at 120, 90 and 60 frames a second. For every input line it counts the frames from the
// line's frame to the first frame whose drawn step differs from the step before the line
// (latency_0, latency_1, latency_2plus; lines met while the avatar is hurt, whose input waits for
// the hurt to end, are left out as while_hurt). During steady moves (the same stick for two frames
// and more, in the movement state, a unit or more inside the screen's edge) it reports the drawn step per
// frame: its mean in units (step_mean), its deviation over the mean (step_cv) and its largest departure from
// the mean over the mean (step_max_dev).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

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
#include "game/core/event_system_helper.h"
#include "game/core/screen_helper.h"
#include "game/core/startup_helper.h"
#include "game/player/player.h"
#include "game/run/note_controller_gameplay.h"

namespace {

using namespace engine;
using ZorvatGameplay::Player;

// One lap of the path, in seconds from its start: each move is undone by the next, and the
// avatar, standing still at the end of a lap, is put back in the middle, so that knock-backs of
// hits never bring it to the screen wall (where a steady move would slide along it).
struct Line {
    double at;
    Vector2 stick;
    bool dash;
};
constexpr Line kLap[] = {
    {0.0, {1, 0}, false},      {0.5, {-1, 0}, false},     {1.0, {0, 1}, false},   {1.5, {0, -1}, false},
    {2.0, {1, 1}, false},      {2.3, {1, 1}, true},       {2.6, {-1, -1}, false}, {2.9, {-1, -1}, true},
    {3.2, {0.6, -0.8}, false}, {3.5, {-0.6, 0.8}, false}, {3.8, {0, 0}, false},
};
constexpr double kLapSeconds = 4.0;
constexpr double kBackToTheMiddle = 3.9;
constexpr int kLaps = 8;

struct Game {
    Engine engine;
    InputSystem* input;
    explicit Game(int fps) : engine(EngineOptions{.simulatedClock = true, .frameTime = 1.0 / fps}) {
        input = bench::StartHeadlessRun(engine, true);
        content::RegisterContent();
        ZorvatGameplay::NoteControllerGameplay::SetRunSong("Clock");
        Player::Practice = true;
        SceneManager::LoadScene("Gameplay Scene");
    }
    ~Game() {
        Player::Practice = false;
        ZorvatGameplay::ScreenHelper::ResetStatics();
        ZorvatGameplay::EventSystemHelper::Clear();
    }
};

struct Frame {
    Vector2 drawn;
    bool hurt = false, moving = false, clear = false;  // clear: away from the screen wall
    int line = -1;                                     // the input line fed before this frame, if any
};

void Feel(benchmark::State& state) {
    const int fps = static_cast<int>(state.range(0));
    std::vector<Frame> frames;
    for (auto _ : state) {
        Game game(fps);
        Player* player = SceneManager::FindObjectOfType<Player>();
        if (!player) {
            state.SkipWithError("no avatar in the run's scene");
            return;
        }
        game.engine.RunFrame();
        frames.clear();
        bool dashHeld = false;
        int next = 0;
        const int total = static_cast<int>(kLaps * kLapSeconds * fps);
        for (int f = 0; f < total; ++f) {
            Frame frame;
            if (dashHeld) game.input->FeedKey(Key::Space, false);
            dashHeld = false;
            if (f % static_cast<int>(kLapSeconds * fps) == static_cast<int>(kBackToTheMiddle * fps))
                player->GetTransform()->SetPosition({0, 0, 0});
            const int lap = next / static_cast<int>(std::size(kLap));
            const Line& line = kLap[next % std::size(kLap)];
            if (lap < kLaps && f == static_cast<int>(std::lround((lap * kLapSeconds + line.at) * fps))) {
                if (line.dash) {
                    game.input->FeedKey(Key::Space, true);
                    dashHeld = true;
                } else {
                    game.input->FeedScriptedMove(line.stick);
                }
                frame.line = next++;
            }
            game.engine.RunFrame();
            const auto* current = player->StateMachine().CurrentState;
            frame.drawn = player->ParentRender->Position().XY();
            frame.hurt = current == player->HurtState();
            frame.moving = current == player->MovementState();
            const Vector2 half = ZorvatGameplay::ScreenHelper::Size();
            frame.clear = std::fabs(frame.drawn.x) < half.x - 1 && std::fabs(frame.drawn.y) < half.y - 1;
            frames.push_back(frame);
        }
    }
    // Latency: from a line's frame to the first frame whose step differs from the step before it.
    int latency[3] = {}, whileHurt = 0, lines = 0;
    const auto step = [&](std::size_t f) { return frames[f].drawn - frames[f - 1].drawn; };
    for (std::size_t f = 2; f + 8 < frames.size(); ++f) {
        if (frames[f].line < 0) continue;
        ++lines;
        bool hurt = false;
        for (std::size_t g = f - 1; g < f + 3; ++g) hurt = hurt || frames[g].hurt;
        if (hurt) {
            ++whileHurt;
            continue;
        }
        const Vector2 before = step(f - 1);
        int answered = 2;
        for (int k = 0; k < 2; ++k)
            if ((step(f + static_cast<std::size_t>(k)) - before).Length() > 1e-5f) {
                answered = k;
                break;
            }
        ++latency[answered];
    }
    // Steady moves: the same stick for the last two frames, in the movement state all along.
    std::vector<float> steps;
    for (std::size_t f = 3; f < frames.size(); ++f) {
        bool steady = true;
        for (std::size_t g = f - 2; g <= f; ++g)
            steady = steady && frames[g].moving && frames[g].clear && !frames[g].hurt &&
                     (g == f - 2 || frames[g].line < 0);
        if (steady) steps.push_back(step(f).Length());
    }
    double mean = 0, variance = 0, worst = 0;
    for (float s : steps) mean += s;
    mean /= steps.empty() ? 1 : static_cast<double>(steps.size());
    for (float s : steps) {
        variance += (s - mean) * (s - mean);
        worst = std::max(worst, std::fabs(s - mean));
    }
    variance /= steps.empty() ? 1 : static_cast<double>(steps.size());
    state.counters["lines"] = lines;
    state.counters["latency_0"] = latency[0];
    state.counters["latency_1"] = latency[1];
    state.counters["latency_2plus"] = latency[2];
    state.counters["while_hurt"] = whileHurt;
    state.counters["steady_frames"] = static_cast<double>(steps.size());
    state.counters["step_mean"] = mean;
    state.counters["step_cv"] = mean > 0 ? std::sqrt(variance) / mean : 0;
    state.counters["step_max_dev"] = mean > 0 ? worst / mean : 0;
}
BENCHMARK(Feel)->Arg(120)->Arg(90)->Arg(60)->ArgName("fps")->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
