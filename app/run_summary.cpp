/*
 * Watches for the end of a run and prints one line about it when asked to. AfterFrame compares the
 * end screen's state with the frame before and prints on the change to ended; AtExit uses the same
 * flag to print for a run that was still going. Both pass their score to Print, which takes the
 * other figures from the loaded scene.
 */
#include "app/run_summary.h"

#include <cmath>
#include <cstdio>

#include "engine/core/scene.h"
#include "game/charts/song_data.h"
#include "game/core/event_system_helper.h"
#include "game/run/note_controller_gameplay.h"
#include "game/run/score_controller.h"
#include "game/screens/ui_end_game.h"
#include "game/ui/ui_controller.h"

namespace zorvat {

std::string RunSummary::Line(int score) {
    using namespace ZorvatGameplay;
    const auto* controller = engine::SceneManager::FindObjectOfType<NoteControllerGameplay>();
    const auto* keeper = engine::SceneManager::FindObjectOfType<ScoreController>();
    if (!controller || !controller->SongData() || !keeper) return {};
    // snprintf cuts a longer line to 255 characters. The percentage is rounded down: 0.996 prints
    // as 99, so 100 needs a full 1.0.
    char line[256];
    std::snprintf(line, sizeof line,
                  "song %s survived %d s (%d %%) hits %d revives %d checkpoints %d score %d",
                  controller->SongData()->SongID().value_or("").c_str(), keeper->TimeSurvivor,
                  static_cast<int>(std::floor(keeper->SurvivorPercent * 100)), keeper->CountHit,
                  keeper->CountRevive, keeper->CountCheckPoint, score);
    return line;
}

void RunSummary::Print(int score) {
    if (!print_) return;
    const std::string line = Line(score);
    if (line.empty()) return;
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

bool RunSummary::AfterFrame() {
    const auto* end = dynamic_cast<const ZorvatGameplay::UIEndGame*>(
        UISystem::UIController::GetUI(UISystem::GameUI::EndGame));
    // Each showing of the end screen is one run's end; a replay's run ends again.
    const bool ended = end && end->Score() && !end->Counting();
    // Stays silent while the same end screen stands; ended_ must go back to false before another
    // line is printed here.
    if (ended && !ended_) Print(*end->Score());
    ended_ = ended;
    return ended;
}

void RunSummary::AtExit() {
    if (ended_ || !print_) return;
    const auto* keeper = engine::SceneManager::FindObjectOfType<ZorvatGameplay::ScoreController>();
    if (!keeper) return;
    // The controller reports the survival so far, as a declined revive makes it do.
    ZorvatGameplay::EventSystemHelper::EmitEvent(ZorvatGameplay::EventSystemHelper::TimeSurvivorCheckUI);
    Print(keeper->GetTotalScore());
}

}  // namespace zorvat
