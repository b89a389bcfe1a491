/*
 * Notices the end of a run, reports it and can start the run again. Event callbacks raise the
 * file-wide flag `ended`, and AfterFrame() polls it once the frame is over, so the summary is not
 * printed from inside an event. `printed_` keeps a run from being reported twice, by AfterFrame()
 * and then AtExit(). The flag is shared by every RunEnd, so one should exist at a time.
 */
#include "app/run_end.h"

#include "app/run_watch.h"

#include <cmath>
#include <cstdio>

#include "engine/core/scene.h"
#include "engine/input/input_system.h"
#include "game/charts/song_data.h"
#include "game/core/event_system_helper.h"
#include "game/prefs/player_pref.h"
#include "game/run/note_controller_gameplay.h"
#include "game/run/score_controller.h"

namespace zorvat {

using Events = ZorvatGameplay::EventSystemHelper;

namespace {

bool ended = false;

void OnEnd(const ZorvatGameplay::EventPayload&) {
    ended = true;
}

// No offer screen yet: the offer is declined at once, as its No button would decline it.
void OnCanReviveADS(const ZorvatGameplay::EventPayload&) {
    // Emitted before the flag is raised, so that the survival time is reported before the summary
    // reads it.
    Events::EmitEvent(Events::TimeSurvivorCheckUI);
    ended = true;
}

bool ReplayPressed() {
    const engine::InputSystem* input = engine::InputSystem::Current();
    return input && (input->WasKeyPressed(engine::Key::Return) || input->WasKeyPressed(engine::Key::Space) ||
                     input->WasPadButtonPressed(engine::PadButton::South));
}

}  // namespace

// Keeps a reference to the plan for replays, so the plan has to outlive this object.
RunEnd::RunEnd(const RunPlan& plan) : plan_(plan) {
    ended = false;
    Events::StartListening(Events::PlayerEndGame, &OnEnd);
    Events::StartListening(Events::PlayerCanReviveADS, &OnCanReviveADS);
}

RunEnd::~RunEnd() {
    Events::StopListening(Events::PlayerEndGame, &OnEnd);
    Events::StopListening(Events::PlayerCanReviveADS, &OnCanReviveADS);
}

std::string RunEnd::Summary() {
    using namespace ZorvatGameplay;
    const auto* controller = engine::SceneManager::FindObjectOfType<NoteControllerGameplay>();
    const auto* score = engine::SceneManager::FindObjectOfType<ScoreController>();
    if (!controller || !controller->SongData() || !score) return {};
    const SongData& song = *controller->SongData();
    const int total = score->GetTotalScore();
    // Asking for the summary also stores the best score; an equal total leaves it alone.
    if (PlayerPref<int>* best = song.BestScore(); best && best->Get() < total) best->Set(total);
    char line[256];
    // The share is rounded down, so 0.999 prints as 99 and not as 100.
    std::snprintf(line, sizeof line,
                  "song %s survived %d s (%d %%) hits %d revives %d checkpoints %d score %d",
                  song.SongID().value_or("").c_str(), score->TimeSurvivor,
                  static_cast<int>(std::floor(score->SurvivorPercent * 100)), score->CountHit,
                  score->CountRevive, score->CountCheckPoint, total);
    return line;
}

std::string RunEnd::Finish() {
    // Set even if the summary turns out empty, or AfterFrame() would try again every frame.
    printed_ = true;
    std::string line = Summary();
    if (!line.empty()) {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    }
    return line;
}

bool RunEnd::AfterFrame(bool headless) {
    if (ended && !printed_) {
        Finish();
        if (headless) return true;
    }
    if (ended && printed_ && !headless && ReplayPressed()) {
        // As the end screen's Replay: every hazard back to its pool, then a fresh scene.
        Events::EmitEvent(Events::StartUnloadGameplay);
        // Cleared before the new run starts, so an end raised during its start is kept.
        ended = printed_ = false;
        SetEventLogClock(StartRun(plan_));
    }
    return false;
}

std::string RunEnd::AtExit() {
    if (printed_) return {};
    // The controller reports the survival time so far, as a declined revive makes it do.
    Events::EmitEvent(Events::TimeSurvivorCheckUI);
    return Finish();
}

}  // namespace zorvat
