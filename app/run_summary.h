#pragma once

// When a run is over, for the program around it: a run has ended once its end screen has counted
// up the score. With --summary the run's summary line goes to stdout then (or at exit for a run
// stopped before its end):
//     song Clock survived 64 s (99 %) hits 5 revives 1 checkpoints 3 score 674

#include <string>

namespace zorvat {

class RunSummary {
public:
    explicit RunSummary(bool print) : print_(print) {}

    /// After each frame: true while the end screen shows its counted score (the line is printed
    /// when it first does).
    bool AfterFrame();
    /// At exit: prints the line of a run that has not ended, as it stands.
    void AtExit();

    /// The summary of the current run with the score given; empty without a run.
    static std::string Line(int score);

private:
    void Print(int score);
    bool print_;
    bool ended_ = false;
};

}  // namespace zorvat
