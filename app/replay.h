#pragma once

// Replays (--record FILE, --replay FILE, --verify). A replay is a text file: a header with the
// song, the seed, the frame time, the size, the options that shape the run, the build and a hash
// of the chart's bytes; then, by frame, every event of the devices as the input subsystem handled
// it (the stick, dash, other keys, the pad, fingers and the mouse, focus lost), every pause and
// resume asked of the run from outside; and a hash of the run's state every 120 frames and at the
// end:
//
//   zorvat-replay 1
//   build 0.1 3053dc1
//   song Clock                  (or: chart /absolute/path.json)
//   chart-hash 5d1f0c3a9b7e2f11
//   seed 1
//   fixed-dt 0.008333333333
//   size 320x180
//   clock-offset 0.012
//   clock simulated             (or: real, for a window run on the sound card's clock)
//   seek 12.5                   (optional; also season N, practice)
//   61 move 1 0                 (the scripted stick; also stick X Y, a controller's)
//   90 dash                     (Space down; release is Space up; other keys: key CODE 1|0)
//   91 release
//   120 hash 9f3b...
//   300 touch 3 0 412 96        (finger ID, phase 0 down 1 move 2 up, pixel X Y)
//   1404 end 77aa...
//
// The other inputs: mouse 1|0 X Y, mouse-move X Y, pad CODE 1|0, focus-lost, audio-route, pause,
// continue.
//
// Playback feeds the same events at the same frames, so that the game answers them as it did
// (the pause button, the revive offer's buttons), and checks each hash; a replay of a chart whose
// bytes have changed is refused.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/options.h"
#include "engine/core/math.h"
#include "engine/input/input_system.h"

namespace ZorvatGameplay {
class NoteControllerGameplay;
}

namespace zorvat {

/// Frames between two state hashes.
constexpr std::int64_t kReplayHashFrames = 120;

/// What a replay holds.
struct Replay {
    /// A device event, or a pause or resume asked of the run from outside (a script's).
    enum class Verb : std::uint8_t { Device, Pause, Continue };
    struct Input {
        std::int64_t frame;
        Verb verb;
        engine::InputSystem::Event event;
    };
    struct Hash {
        std::int64_t frame;
        std::uint64_t hash;
    };
    std::string build, song, chart, chartHash;
    std::uint64_t seed = 1;
    double fixedDt = 1.0 / 120.0;
    std::optional<int> width, height;  // the screen the fingers' pixels belong to
    std::optional<float> clockOffset;  // the recording player's calibrated offsets, in seconds
    bool realClock = false;
    std::optional<double> seek;
    std::optional<int> season;
    bool practice = false;
    std::vector<Input> inputs;
    std::vector<Hash> hashes;
    std::optional<Hash> end;
};

/// This program's build: its version and the commit it was configured at.
std::string BuildId();
/// The hash of the chart a run plays: of the catalogue song's file, or of the chart file.
std::optional<std::string> ChartHash(const AppOptions& options, std::string& error);

/// Reads a replay; none with the reason ("FILE:LINE: reason") in `error`.
std::optional<Replay> LoadReplay(const std::string& path, std::string& error);
/// Sets the options of a run from a replay (song, seed, frame time, size, seek, season, practice) and
/// checks that its chart is unchanged; false with the reason in `error`.
bool ApplyReplay(const Replay& replay, const std::string& path, AppOptions& options, std::string& error);

/// Records the run's inputs and hashes while it plays; writes the replay at the end.
class ReplayRecorder {
public:
    /// `clockOffset`: the run's song position less its song time (the player's calibration).
    ReplayRecorder(const AppOptions& options, std::string chartHash, float clockOffset);
    ~ReplayRecorder();
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    /// For a run that starts while the devices already hold something (a key held through the
    /// menus): what they hold, as inputs of frame 1.
    void AddHeld();
    /// Before frame `frame` runs (and before anything is fed for it).
    void BeforeFrame(std::int64_t frame) { frame_ = frame; }
    /// After frame `frame`: a state hash every kReplayHashFrames frames.
    void AfterFrame(std::int64_t frame, const ZorvatGameplay::NoteControllerGameplay* controller);
    /// Ends the recording with the hash of the last frame and writes the file (through a
    /// temporary file beside it); false with the reason in `error`.
    bool Write(const std::string& path, std::int64_t lastFrame,
               const ZorvatGameplay::NoteControllerGameplay* controller, std::string& error);
    /// Ends the replay of the first run at `lastFrame`, when that run has ended: what follows (the
    /// end screen's buttons, another run) is not part of it. Once only.
    void MarkEnd(std::int64_t lastFrame, const ZorvatGameplay::NoteControllerGameplay* controller);
    bool Ended() const { return !ended_.empty(); }
    /// Writes the replay as MarkEnd() ended it; false with the reason in `error`.
    bool WriteEnded(const std::string& path, std::string& error) const;

private:
    void Add(const engine::InputSystem::Event& event);
    void Add(const char* verb);

    std::string text_;
    std::string ended_;  // the whole replay of the first run, once it has ended
    std::int64_t frame_ = 0;
    int handledId_ = 0, requestedId_ = 0;
};

/// Plays a replay's inputs into the game and checks its hashes.
class ReplayPlayer {
public:
    ReplayPlayer(Replay replay, std::string path);

    /// Before frame `frame`: feeds its inputs.
    void Feed(std::int64_t frame);
    /// After frame `frame`: checks a hash recorded for it. Answers true when playback stops there
    /// (the first mismatch, or the recorded end).
    bool AfterFrame(std::int64_t frame, const ZorvatGameplay::NoteControllerGameplay* controller);
    /// Whether every hash checked so far matched.
    bool Matched() const { return matched_; }
    /// Hashes checked so far.
    int Checked() const { return checked_; }
    /// The recorded end has been reached and checked.
    bool ReachedEnd() const { return reachedEnd_; }

private:
    Replay replay_;
    std::string path_;
    std::size_t nextInput_ = 0, nextHash_ = 0;
    bool matched_ = true;
    bool reachedEnd_ = false;
    int checked_ = 0;
};

}  // namespace zorvat
