// zorvat: the game. Opens a window (or a surface when headless), starts the engine with its
// render, input and audio subsystems, then runs the frame loop until the window closes or the
// requested number of frames has run, and prints the frame statistics.
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/demo_scene.h"
#include "app/frame_stats.h"
#include "app/input_script_player.h"
#include "app/menu_demo.h"
#include "app/options.h"
#include "app/player_demo.h"
#include "app/replay.h"
#include "app/run_launch.h"
#include "app/run_recording.h"
#include "app/run_summary.h"
#include "app/run_watch.h"
#include "app/screen_option.h"
#include "app/screens_demo.h"
#include "app/ui_gallery.h"
#include "content/content_registry.h"
#include "content/run/menu_music.h"
#include "engine/anim/tween_engine.h"
#include "engine/audio/audio_device.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics_world.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_factory.h"
#include "engine/services/advertising_local.h"
#include "engine/services/analytics_local.h"
#include "engine/services/consent_local.h"
#include "engine/services/device.h"
#include "engine/services/frame_limiter.h"
#include "engine/store/key_value_store.h"
#include "engine/ui/safe_area.h"
#include "engine/ui/ui_system.h"
#include "game/ads/corvane_bridge.h"
#include "game/core/startup_helper.h"
#include "game/player/autoplay_bot.h"
#include "game/player/player.h"
#include "game/run/bgm_controller.h"
#include "game/run/note_controller_gameplay.h"
#include "game/sound/sound_list.h"
#include "game/sound/sound_manager.h"

namespace {

// The local stand-ins of the advertising SDK, the consent service and the analytics service;
// consent answers and statistics events go to the user's data folder.
void InstallServices(const zorvat::AppOptions& options) {
    const std::string folder = engine::KeyValueStore::SharedFolder();
    engine::LocalAdsOptions ads;
    ads.loadDelay = options.adsDelay;
    ads.failRate = options.adsFailRate;
    ads.seed = options.seed;
    engine::AdvertisingSdk::Install(std::make_unique<engine::LocalAdvertising>(ads));
    engine::ConsentService::Install(std::make_unique<engine::LocalConsent>(options.consentRegion, folder));
    engine::AnalyticsService::Install(std::make_unique<engine::LocalAnalytics>(folder));
}

}  // namespace

int main(int argc, char** argv) {
    using clock = std::chrono::steady_clock;
    const auto launched = clock::now();
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = zorvat::ParseOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "zorvat: %s\n%s", error.c_str(), zorvat::Usage().c_str());
        return 2;
    }
    if (options->help) {
        std::printf("%s", zorvat::Usage().c_str());
        return 0;
    }
    // A replay brings the run's song, seed and options; a changed chart is refused.
    std::optional<zorvat::ReplayPlayer> replay;
    if (!options->replay.empty()) {
        auto loaded = zorvat::LoadReplay(options->replay, error);
        if (!loaded || !zorvat::ApplyReplay(*loaded, options->replay, *options, error)) {
            std::fprintf(stderr, "zorvat: %s\n", error.c_str());
            return 2;
        }
        replay.emplace(std::move(*loaded), options->replay);
    }
    // A bad script line stops the run before it starts.
    std::optional<zorvat::InputScriptPlayer> script;
    if (!options->input.empty()) {
        auto parsed = zorvat::LoadInputScript(options->input, error);
        if (!parsed) {
            std::fprintf(stderr, "zorvat: %s\n", error.c_str());
            return 2;
        }
        // Beside the bot, which steers, a script only taps the screens, presses keys and quits.
        if (options->bot)
            for (const zorvat::ScriptCommand& c : parsed->commands)
                if (c.verb == zorvat::ScriptVerb::Move || c.verb == zorvat::ScriptVerb::Dash ||
                    c.verb == zorvat::ScriptVerb::Pause || c.verb == zorvat::ScriptVerb::Continue) {
                    std::fprintf(stderr,
                                 "zorvat: %s:%d: the bot steers; with --bot a script only touches, drags, "
                                 "lifts, presses keys and quits\n",
                                 options->input.c_str(), c.line);
                    return 2;
                }
        script.emplace(std::move(*parsed));
    }
    ZorvatGameplay::Player::Practice = options->practice;

    if (!options->prefsDir.empty()) engine::KeyValueStore::SetSharedFolder(options->prefsDir);
    // A run's options are checked before any window opens.
    std::optional<zorvat::RunPlan> run;
    if (options->RunRequested()) {
        run = zorvat::PlanRun(*options, error);
        if (!run) {
            std::fprintf(stderr, "zorvat: %s\n", error.c_str());
            return 2;
        }
    }

    // The surface comes first: without a display the run goes on headless, and a headless run
    // uses the simulated clock.
    engine::RenderOptions renderOptions;
    renderOptions.headless = options->headless;
    renderOptions.width = options->width;
    renderOptions.height = options->height;
    // A headless run shows only its screenshots: frames are built but drawn when read.
    renderOptions.rasterizeEveryFrame = false;
    auto renderer = engine::RenderSystem::Create(renderOptions, error);
    if (!renderer && !options->headless) {
        std::fprintf(stderr, "zorvat: no window could be opened (%s); running headless instead\n",
                     error.c_str());
        options->headless = true;
        renderOptions.headless = true;
        renderer = engine::RenderSystem::Create(renderOptions, error);
    }
    if (!renderer) {
        std::fprintf(stderr, "zorvat: cannot draw at all: %s\n", error.c_str());
        return 1;
    }
    InstallServices(*options);
    const auto& inset = options->safeArea;
    engine::SafeArea::SetInsets(inset[0], inset[1], inset[2], inset[3]);

    engine::EngineOptions engineOptions;
    // A replay plays on the simulated clock it was recorded on, in a window too; so does a script,
    // whose frames then meet the same moments of the game whatever rate the window draws at.
    const bool simulated = options->headless || replay.has_value() || script.has_value();
    engineOptions.simulatedClock = simulated;
    engineOptions.frameTime = options->fixedDt;
    engineOptions.seed = options->seed;
    engine::Engine engine(engineOptions);
    if (options->headless) engine::Log::Info("Running headless on a simulated clock.");
    engine::Device::SetHeadless(options->headless);

    // Each hook runs the subsystems in this order: input reads the platform's events first,
    // the limiter waits last.
    engine::RenderSystem* render = renderer.get();
    auto* input = engine.AddSubsystem(std::make_unique<engine::InputSystem>(options->headless));
    // A script replaces the devices, so that the run is the same wherever it plays.
    if (script || replay || options->bot) input->SetPlatformDevices(false);
    engine.AddSubsystem(std::make_unique<engine::PhysicsWorld>());
    engine.AddSubsystem(std::make_unique<engine::TweenEngine>());
    // After input (fingers and keys reach the UI first) and after the tweens (scroll views move last).
    engine.AddSubsystem(std::make_unique<engine::UiSystem>());
    // Headless runs hear the simulated clock; a window run asks for the sound card.
    engine.AddSubsystem(engine::OpenAudioDevice(!simulated));
    engine.AddSubsystem(std::move(renderer));
    engine.AddSubsystem(std::make_unique<engine::FrameLimiter>());
    engine::RegisterSpriteLoader();
    engine::SpriteFactory::Shared();
    // A plain launch boots through the splash, and the boot loading scene after it runs the
    // start-up sequence; the splash needs only its light part. A run or a demo needs it all now.
    const bool bootsThroughSplash = !run && !options->demo;
    if (bootsThroughSplash)
        ZorvatGameplay::StartupHelper::InitializeBeforeSplash();
    else
        ZorvatGameplay::StartupHelper::Initialize();
    // The sound manager lives for the whole game, with the authored sound list, unless a scene
    // has placed one already.
    if (!engine::SceneManager::FindObjectOfType<SoundSystem::SoundManager>())
        if (const auto* sounds = SoundSystem::SoundList::Instance()) sounds->CreateManager();
    // So does the menu music of the home screen and the level selection.
    if (!engine::SceneManager::FindObjectOfType<ZorvatGameplay::BGMController>()) content::BuildMenuMusic();
    // The statistics bridge runs the consent step, then starts the adverts.
    ZorvatGameplay::CorvaneBridge::CreateBridges();

    content::RegisterContent();
    // The demo stands in until the game's own first scene is there.
    zorvat::RegisterDemoScene();
    zorvat::RegisterUiGallery();
    zorvat::RegisterScreensDemo();
    zorvat::RegisterPlayerDemo();
    zorvat::RegisterMenuDemos();
    if (!options->events.empty() && !zorvat::StartEventLog(options->events)) {
        std::fprintf(stderr, "zorvat: cannot write %s\n", options->events.c_str());
        return 2;
    }
    ZorvatGameplay::NoteControllerGameplay* controller = nullptr;
    zorvat::RunSummary summary(options->summary);
    if (run) {
        controller = zorvat::StartRun(*run);
        zorvat::SetEventLogClock(controller);
    } else {
        const bool gameScene = engine::SceneManager::IsRegistered("Splash Scene");
        if (bootsThroughSplash && !gameScene) ZorvatGameplay::StartupHelper::Initialize();
        const char* demo = options->demoName == "ui"         ? "UI Gallery"
                           : options->demoName == "player"   ? "Player Demo"
                           : options->demoName == "screens"  ? "Screens Demo"
                           : options->demoName == "home"     ? "Home Demo"
                           : options->demoName == "mode"     ? "Mode Demo"
                           : options->demoName == "shop"     ? "Shop Demo"
                           : options->demoName == "settings" ? "Settings Demo"
                           : options->demoName == "tutorial" ? "Tutorial Demo"
                                                             : "Demo";
        engine::SceneManager::LoadScene(options->demo || !gameScene ? demo : "Splash Scene");
        if (!options->demo && !options->screen.empty()) zorvat::OpenOverHome(options->screen);
    }
    const engine::Ref<ZorvatGameplay::NoteControllerGameplay> watched(controller);
    // Every run records its replay; --record writes the command line's at exit.
    zorvat::RunRecording recording(*options, controller);
    std::optional<ZorvatGameplay::AutoplayBot> bot;
    if (run && options->bot) bot.emplace();
    bool desync = false;

    zorvat::FrameStats stats;
    double startup = 0;  // seconds from entering main to the end of the first frame
    while (!engine.QuitRequested() && (options->frames < 0 || stats.Count() < options->frames)) {
        const auto start = clock::now();
        const std::int64_t frame = engine::Time::frameCount() + 1;
        recording.BeforeFrame(frame);
        if (script) script->Feed(frame);
        if (replay) replay->Feed(frame);
        if (bot) bot->Feed();
        engine.RunFrame();
        const auto end = clock::now();
        stats.Add(std::chrono::duration<double>(end - start).count());
        if (stats.Count() == 1) startup = std::chrono::duration<double>(end - launched).count();
        recording.AfterFrame(frame);
        if (replay && replay->AfterFrame(frame, watched.Get())) {
            desync = !replay->Matched();
            break;
        }
        if (run && run->until && watched && watched->SongTime() >= *run->until) break;
        const bool ended = summary.AfterFrame();
        if (ended) recording.RunEnded(frame);
        // Headless, a run that has ended stops the program, unless the script has more to do
        // (press Replay, say).
        if (ended && options->headless && (!script || script->Finished())) break;
    }
    // A file that could not be written whole is reported, never passed off as written.
    bool written = true;
    if (const std::string reason = zorvat::StopEventLog(); !reason.empty()) {
        std::fprintf(stderr, "zorvat: cannot write %s: %s\n", options->events.c_str(), reason.c_str());
        written = false;
    }
    if (replay && !desync && !replay->ReachedEnd()) {
        std::fprintf(stderr, "zorvat: replay %s stopped at frame %lld, before its recorded end\n",
                     options->replay.c_str(), static_cast<long long>(engine::Time::frameCount()));
        desync = true;
    }
    summary.AtExit();
    if (bot) std::printf("%s\n", bot->Report().c_str());
    if (run && !options->record.empty()) {
        if (recording.WriteCommandLineRun(options->record, engine::Time::frameCount(), error)) {
            std::printf("replay: %s\n", options->record.c_str());
        } else {
            std::fprintf(stderr, "zorvat: cannot write %s: %s\n", options->record.c_str(), error.c_str());
            written = false;
        }
    }
    std::printf("%s\n", stats.Summary().c_str());
    if (stats.Count() > 0) std::printf("start-up to the first frame: %.3f s\n", startup);
    if (!options->state.empty()) {
        errno = 0;
        std::ofstream out(options->state, std::ios::binary);
        out << zorvat::RunStateJson(watched.Get());
        out.close();
        if (!out) {
            std::fprintf(stderr, "zorvat: cannot write %s: %s\n", options->state.c_str(),
                         errno ? std::strerror(errno) : "the write failed");
            written = false;
        }
    }
    if (!options->screenshot.empty()) {
        if (!render->SaveScreenshot(options->screenshot)) return 1;
        std::printf("screenshot: %s\n", options->screenshot.c_str());
    }
    if (!written || (desync && options->verify)) return 1;
    // Until the menus exist, a run whose song is missing has nowhere to go back to.
    return ZorvatGameplay::NoteControllerGameplay::SongMissing() ? 2 : 0;
}
