#pragma once

// The replays of the runs a program plays. The command line's run is recorded from frame 1 to the
// program's end (what --record writes). Every run that starts later, from the menus or again by
// the end screen's Replay, is recorded from the frame its controller came, as if started alone
// from the command line, so that `--replay` plays it back. Once a run has ended, its end screen
// can save its replay while that run is loaded.

#include <cstdint>
#include <optional>
#include <string>

#include "app/options.h"
#include "app/replay.h"
#include "engine/core/object.h"

namespace ZorvatGameplay {
class NoteControllerGameplay;
}

namespace zorvat {

class RunRecording {
public:
    /// `commandLineRun` is the run the options started before the first frame, or nullptr.
    RunRecording(const AppOptions& options, ZorvatGameplay::NoteControllerGameplay* commandLineRun);
    ~RunRecording();
    RunRecording(const RunRecording&) = delete;
    RunRecording& operator=(const RunRecording&) = delete;

    /// Before frame `frame` runs.
    void BeforeFrame(std::int64_t frame);
    /// After frame `frame`.
    void AfterFrame(std::int64_t frame);
    /// After frame `frame`, while the loaded run's end screen shows its counted score.
    void RunEnded(std::int64_t frame);
    /// Writes the command line's run, to the program's last frame; false with the reason in
    /// `error` (also when there is no such run).
    bool WriteCommandLineRun(const std::string& path, std::int64_t lastFrame, std::string& error);

private:
    struct Recording {
        std::optional<ReplayRecorder> recorder;
        engine::Ref<ZorvatGameplay::NoteControllerGameplay> run;
        std::int64_t base = 0;  // the program's frame before the run's frame 1
    };
    void StartLater(ZorvatGameplay::NoteControllerGameplay* run, std::int64_t frame);
    /// The recording of the run that is loaded, if any.
    Recording* Loaded();

    AppOptions options_;
    Recording commandLine_, later_;
    const Recording* shelved_ = nullptr;  // the recording the end screen can save
};

}  // namespace zorvat
