#pragma once

// A run started from the command line (--play, --chart, --season, --seek, --until): checked before
// any window opens, then loaded beside the main scene as if entered from the menus.

#include <memory>
#include <optional>
#include <string>

#include "app/options.h"

namespace ZorvatGameplay {
class NoteControllerGameplay;
class SongData;
}  // namespace ZorvatGameplay

namespace zorvat {

/// What the options ask of a run, checked.
struct RunPlan {
    std::string songID;                                     // a song of the catalogue (--play)
    std::shared_ptr<const ZorvatGameplay::SongData> chart;  // a chart file (--chart)
    std::optional<int> season;
    std::optional<double> seek, until;
};

/// Checks the run's options: the song exists, the chart file reads and is JSON, its clip is in the
/// resource roots. Reads the catalogue. On a bad value answers none with the reason in `error`.
std::optional<RunPlan> PlanRun(const AppOptions& options, std::string& error);

/// Loads the "Main Scene" with the screens, the "Gameplay Scene" for the plan beside it, and puts
/// its song at the seek time; the HUD opens at the first frame. Answers the run's controller (none
/// when the scene made none).
ZorvatGameplay::NoteControllerGameplay* StartRun(const RunPlan& plan);

}  // namespace zorvat
