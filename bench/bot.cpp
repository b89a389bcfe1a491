// The autoplay bot's cost per frame: the densest shipped chart (most records per second of the
// song) played whole by the bot, the avatar steered and dashing through the action map, every
// frame's call of AutoplayBot::Feed (the look ahead at every open hazard and the choice of plan)
// timed apart from the frame itself. Reports its median and 99th percentile in milliseconds, the
// 99th percentile as a fraction of the 120 Hz frame budget (budget_fraction_p99, to stay under
// 0.25), the hazards looked at per frame at most, and the heap allocations of the bot's calls
// after the first second (allocs_per_frame).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/allocation_counter.h"
#include "bench/headless_run.h"
#include "content/content_registry.h"
#include "engine/anim/tween_engine.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device_virtual.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics_world.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_factory.h"
#include "game/charts/song_data.h"
#include "game/charts/song_description.h"
#include "game/core/event_system_helper.h"
#include "game/core/screen_helper.h"
#include "game/core/startup_helper.h"
#include "game/player/autoplay_bot.h"
#include "game/player/player.h"
#include "game/run/note_controller_gameplay.h"

namespace {

using namespace engine;
using ZorvatGameplay::NoteControllerGameplay;

constexpr double kFrame = 1.0 / 120.0;

double Percentile(std::vector<double> v, double q) {
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(q * static_cast<double>(v.size() - 1))];
}

// The run's start-up headless: input (the bot feeds it), physics (the avatar moves), tweens, the
// virtual audio device, the content; the densest song of the catalogue.
struct Game {
    Engine engine{EngineOptions{.simulatedClock = true, .frameTime = kFrame}};
    std::string song;
    std::size_t records = 0;
    Game() {
        bench::StartHeadlessRun(engine, true)->SetPlatformDevices(false);
        content::RegisterContent();
        std::shared_ptr<const ZorvatGameplay::SongData> densest;
        double mostPerSecond = -1;
        if (const auto* catalogue = ZorvatGameplay::SongDescription::Instance())
            if (const auto* songs = catalogue->SongDatas())
                for (const auto& s : *songs) {
                    const float length = s->SongClip() ? s->SongClip()->Length() : 0;
                    const double perSecond =
                        length > 0 ? static_cast<double>(s->NoteDatas().size()) / length : 0;
                    if (perSecond > mostPerSecond) {
                        mostPerSecond = perSecond;
                        densest = s;
                    }
                }
        if (!densest) return;
        song = densest->SongID().value_or("");
        records = densest->NoteDatas().size();
        NoteControllerGameplay::SetRunSong(song);
    }
    ~Game() {
        NoteControllerGameplay::SetRunSong(std::shared_ptr<const ZorvatGameplay::SongData>{});
        ZorvatGameplay::ScreenHelper::ResetStatics();
        ZorvatGameplay::EventSystemHelper::Clear();
    }
};

void BotFrames(benchmark::State& state) {
    std::vector<double> feeds;
    long long allocated = 0;
    int peakOpen = 0, hits = 0, deaths = 0;
    std::string song;
    std::size_t records = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Game game;
        song = game.song;
        records = game.records;
        SceneManager::LoadScene("Gameplay Scene");
        auto* controller = SceneManager::FindObjectOfType<NoteControllerGameplay>();
        if (!controller) {
            state.SkipWithError("no song in the catalogue");
            return;
        }
        ZorvatGameplay::AutoplayBot bot;
        feeds.clear();
        feeds.reserve(20000);
        using clock = std::chrono::steady_clock;
        const float end = controller->SongData()->SongClip()->Length() - 0.1f;
        state.ResumeTiming();
        for (int frame = 0; controller->SongTime() < end && frame < 20000; ++frame) {
            const long long inBot = bench::allocations.load();
            const auto start = clock::now();
            bot.Feed();
            feeds.push_back(std::chrono::duration<double, std::milli>(clock::now() - start).count());
            // The first second fills the bot's arrays; allocations count from there.
            if (frame >= 120) allocated += bench::allocations.load() - inBot;
            peakOpen = std::max(peakOpen, bot.Sight().OpenHazards());
            state.PauseTiming();
            game.engine.RunFrame();
            state.ResumeTiming();
        }
        state.PauseTiming();
        hits = bot.Hits();
        deaths = bot.Deaths();
        state.ResumeTiming();
    }
    state.SetLabel(song + " (" + std::to_string(records) + " records)");
    const double p99 = Percentile(feeds, 0.99);
    state.counters["frames"] = static_cast<double>(feeds.size());
    state.counters["bot_ms_median"] = Percentile(feeds, 0.5);
    state.counters["bot_ms_p99"] = p99;
    state.counters["bot_ms_max"] = Percentile(feeds, 1.0);
    state.counters["budget_fraction_p99"] = p99 / (kFrame * 1000.0);
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocated) / static_cast<double>(std::max<std::size_t>(feeds.size() - 120, 1));
    state.counters["peak_open_hazards"] = peakOpen;
    state.counters["hits"] = hits;
    state.counters["deaths"] = deaths;
}
BENCHMARK(BotFrames)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
