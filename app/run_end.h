#pragma once

// The end of a run until the run's screens exist: a run lost for good or won ("PlayerEndGame")
// prints one summary line on stdout and stores a new best score (only a higher one). An advert
// revive has no offer screen yet, so it counts as declined: the run ends there too. Headless the
// program then stops; in a window Return, Space or the south button plays the same song again.

#include <string>

#include "app/run_launch.h"

namespace zorvat {

class RunEnd {
public:
    /// Listens for the end of the run that `plan` starts.
    explicit RunEnd(const RunPlan& plan);
    ~RunEnd();
    RunEnd(const RunEnd&) = delete;
    RunEnd& operator=(const RunEnd&) = delete;

    /// After each frame: prints the summary of a run that ended in it; answers true when the
    /// program should stop (headless, once the run has ended).
    bool AfterFrame(bool headless);
    /// At exit: a run stopped before its end (frames, --until, quit) prints its summary as it
    /// stands. Answers the line printed, empty when there was none to print.
    std::string AtExit();

    /// The summary of the current run: song, survival, hits, revives, checkpoints and score.
    static std::string Summary();

private:
    std::string Finish();
    const RunPlan& plan_;
    bool printed_ = false;
};

}  // namespace zorvat
