/*
 * Turns the command line's choice of song or chart into a checked plan, then starts a run from it.
 * PlanRun loads no scene: it answers a RunPlan, or none with the reason in error. StartRun takes
 * such a plan and works in a fixed order: song and season go to the controller class through a
 * static call, the scenes load, and then the controller found in them is moved to the seek time.
 */
#include "app/run_launch.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/store/file_system.h"
#include "game/charts/song_data.h"
#include "game/charts/song_description.h"
#include "game/core/coroutine_helper.h"
#include "game/run/note_controller_gameplay.h"
#include "game/screens/boot_loaders.h"
#include "game/ui/ui_controller.h"

namespace zorvat {

using ZorvatGameplay::NoteControllerGameplay;
using ZorvatGameplay::SeasonID;
using ZorvatGameplay::SongDescription;

namespace {

// The first error the log took while `capture` lived, as ": <text>", or nothing.
std::string FirstError(const engine::LogCapture& capture) {
    // The text brings its own leading space and brackets, so it can be added to a finished
    // sentence and adds nothing when no error was logged.
    for (const engine::LogEntry& entry : capture.Entries())
        if (entry.level == engine::LogLevel::Error) return " (" + entry.message + ")";
    return {};
}

std::optional<RunPlan> Plan(const AppOptions& options, std::string& error, const engine::LogCapture& capture);

}  // namespace

std::optional<RunPlan> PlanRun(const AppOptions& options, std::string& error) {
    // The reason goes into the one line of the refusal; the rest of the log is not wanted here.
    engine::LogCapture capture;
    engine::Log::SetQuiet(true);
    // Plan returns from several places; calling it between the two SetQuiet lines lets each of
    // those returns pass the line that turns the log back on.
    std::optional<RunPlan> plan = Plan(options, error, capture);
    engine::Log::SetQuiet(false);
    return plan;
}

namespace {

std::optional<RunPlan> Plan(const AppOptions& options, std::string& error,
                            const engine::LogCapture& capture) {
    RunPlan plan{.season = options.season, .seek = options.seek, .until = options.until};
    SongDescription* catalogue = SongDescription::Instance();
    if (catalogue) catalogue->Initialize();
    // A song id wins over a chart: with both given, the chart file is not read. Of the plan's two
    // sources just one is filled, and StartRun branches on chart.
    if (!options.play.empty()) {
        if (!SongDescription::GetSongData(options.play)) {
            error = "--play: no song \"" + options.play + "\" in the catalogue";
            return std::nullopt;
        }
        plan.songID = options.play;
        return plan;
    }
    const std::optional<std::string> text = engine::FileSystem::ReadFile(options.chart);
    if (!text) {
        error = "--chart: cannot read " + options.chart;
        return std::nullopt;
    }
    auto song = std::make_shared<ZorvatGameplay::SongData>(*text, options.chart);
    if (!song->Parsed()) {
        error = "--chart: " + options.chart + " is not valid JSON" + FirstError(capture);
        return std::nullopt;
    }
    if (!song->SongClip()) {
        // A chart without an id shows here as "Gameplay Data/" with nothing after it.
        error = "--chart: the song clip \"Gameplay Data/" + song->SongID().value_or("") + "\" of " +
                options.chart + " is not in the resource roots";
        return std::nullopt;
    }
    plan.chart = std::move(song);
    return plan;
}

// The main scene with the screens, and the run beside it as the Loading screen loads it; the
// HUD opens over the home screen once the screen controller has shown it.
void LoadRunScenes() {
    using UISystem::UIController;
    // With no main scene registered there is no wait for a screen controller and no ShowUI call
    // from here; the run is loaded alone.
    if (!engine::SceneManager::IsRegistered(ZorvatGameplay::kMainScene)) {
        engine::SceneManager::LoadScene("Gameplay Scene");
        return;
    }
    engine::SceneManager::LoadScene(ZorvatGameplay::kMainScene);
    engine::SceneManager::LoadScene("Gameplay Scene", engine::LoadSceneMode::Additive);
    ZorvatGameplay::CoroutineHelper::StartCoroutine(
        "Run From Options", ZorvatGameplay::CoroutineHelper::WaitCoroutine(
                                [] {
                                    const auto* controller =
                                        engine::SceneManager::FindObjectOfType<UIController>();
                                    return controller && controller->Initialized;
                                },
                                [] { UIController::ShowUI(UISystem::GameUI::Gameplay, true, 99); }));
}

}  // namespace

NoteControllerGameplay* StartRun(const RunPlan& plan) {
    std::optional<SeasonID> season;
    // A season from the options goes before the one that belongs to the song's mode; a catalogue
    // song that is not found leaves it empty.
    if (plan.season) season = static_cast<SeasonID>(*plan.season);
    if (plan.chart) {
        NoteControllerGameplay::SetRunSong(
            plan.chart, season ? season : SongDescription::GetSeasonID(plan.chart->SongMode()));
    } else {
        const auto song = SongDescription::GetSongData(plan.songID);
        if (!season && song) season = SongDescription::GetSeasonID(song->SongMode());
        NoteControllerGameplay::SetRunSong(plan.songID, season);
    }
    LoadRunScenes();
    auto* controller = engine::SceneManager::FindObjectOfType<NoteControllerGameplay>();
    // A seek of 0 is still a value and calls StartAt(0); without a seek the call is left out.
    if (controller && plan.seek) controller->StartAt(static_cast<float>(*plan.seek));
    return controller;
}

}  // namespace zorvat
