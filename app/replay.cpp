/*
 * Writes a run as replay text and plays such text back. ReplayRecorder gathers the text in memory
 * from the input and pause events it listens to, stamping each with the frame BeforeFrame() set,
 * and hands it to WriteWhole() at the end. LoadReplay() parses a file into a Replay, ApplyReplay()
 * moves its header into the options and compares the chart's hash, then ReplayPlayer feeds the
 * inputs before each frame and compares state hashes after it. InputLine() and ParseInput() are
 * the two halves of one grammar, so a verb changed in one has to change in the other.
 */
#include "app/replay.h"

#include <cerrno>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/run_hash.h"
#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/store/file_system.h"
#include "engine/store/resource_store.h"
#include "game/run/note_controller_gameplay.h"
#include "game/run/run_remote.h"

#ifndef ZORVAT_BUILD_ID
// Used when the build defines no ID. It then goes into the recorded header and into the comparison
// in ApplyReplay().
#define ZORVAT_BUILD_ID "unknown"
#endif

namespace zorvat {

namespace {

// LoadReplay() compares the first line with this whole text, number included, so changing it makes
// earlier replays unreadable.
constexpr const char* kMagic = "zorvat-replay 1";

// Pads with zeros to 16 digits, so 255 becomes 00000000000000ff; ParseHash() refuses other
// lengths. The 17th char holds the terminator.
std::string Hex(std::uint64_t v) {
    char text[17];
    std::snprintf(text, sizeof text, "%016" PRIx64, v);
    return text;
}

// The whole text has to be a number: "1.5x" stops at the x and is refused. strtod reports overflow
// through errno but does not clear it on success, hence the reset before the call.
bool ParseDouble(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtod(text.c_str(), &end);
    return end && *end == '\0' && errno == 0;
}

// Reads through a double, so "1e3" is accepted as 1000, while 12.5 casts to 12, differs and is
// refused. `out` keeps its value on failure.
bool ParseWhole(const std::string& text, std::int64_t& out) {
    double v = 0;
    if (!ParseDouble(text, v) || v != static_cast<double>(static_cast<std::int64_t>(v))) return false;
    out = static_cast<std::int64_t>(v);
    return true;
}

bool ParseHash(const std::string& text, std::uint64_t& out) {
    if (text.size() != 16) return false;
    char* end = nullptr;
    out = std::strtoull(text.c_str(), &end, 16);
    return end && *end == '\0';
}

// "320x180" splits at the x into 320 and 180. Each side must lie in 16 to 16384, and `r` is
// touched once both have passed, so width and height are set together or not at all.
bool ParseSize(const std::string& text, Replay& r) {
    const std::size_t x = text.find('x');
    std::int64_t w = 0, h = 0;
    if (x == std::string::npos || !ParseWhole(text.substr(0, x), w) || !ParseWhole(text.substr(x + 1), h) ||
        w < 16 || h < 16 || w > 16384 || h > 16384)
        return false;
    r.width = static_cast<int>(w);
    r.height = static_cast<int>(h);
    return true;
}

using Event = engine::InputSystem::Event;
using Kind = engine::InputSystem::Event::Kind;

// The numbers after an input's verb: exactly `count` of them.
bool ParseNumbers(const std::string& text, std::size_t count, double* out) {
    std::istringstream words(text);
    std::string word;
    std::size_t n = 0;
    while (words >> word) {
        // The count is tested before the write, so a surplus word ends the parse instead of
        // running past the caller's array.
        if (n == count || !ParseDouble(word, out[n])) return false;
        ++n;
    }
    return n == count;
}

// The range is tested first, so the cast sees a value that fits; a NaN fails the comparisons and
// is refused.
bool Whole(double v, double from, double to) {
    return v >= from && v <= to && v == static_cast<double>(static_cast<std::int64_t>(v));
}

// One input line's verb and the rest of the line; none with the reason.
std::optional<Replay::Input> ParseInput(std::int64_t frame, const std::string& verb, const std::string& rest,
                                        std::string& reason) {
    // Starts as a device event that the branches below fill in. For pause and continue the event
    // stays at this default, and ReplayPlayer::Feed() does not look at it.
    Replay::Input in{frame, Replay::Verb::Device, {Kind::Key, 0, 0, {}}};
    double n[4] = {};
    auto fail = [&](const std::string& what) {
        reason = verb + " " + what;
        return std::nullopt;
    };
    // Count itself is no valid code, so the highest one accepted is Count - 1.
    const double keys = static_cast<double>(engine::Key::Count) - 1;
    const double buttons = static_cast<double>(engine::PadButton::Count) - 1;
    // Takes the pair that starts at n[i]: X and Y begin at 0 for a stick, 1 for a mouse button and
    // 2 for a touch.
    const auto at = [&](int i) {
        return engine::Vector2{static_cast<float>(n[i]), static_cast<float>(n[i + 1])};
    };
    if (verb == "move" || verb == "stick") {
        if (!ParseNumbers(rest, 2, n) || std::abs(n[0]) > 1 || std::abs(n[1]) > 1)
            return fail("needs X and Y, each from -1 to 1");
        in.event = {verb == "move" ? Kind::Scripted : Kind::Stick, 0, 0, at(0)};
    } else if (verb == "dash" || verb == "release" || verb == "focus-lost" || verb == "audio-route" ||
               verb == "pause" || verb == "continue") {
        // Dash and release become the Space key with a value of 1 or 0, the form in which the
        // input system's event carries them.
        if (!rest.empty()) return fail("takes nothing after it");
        if (verb == "pause" || verb == "continue")
            in.verb = verb == "pause" ? Replay::Verb::Pause : Replay::Verb::Continue;
        else if (verb == "focus-lost" || verb == "audio-route")
            in.event.kind = verb == "focus-lost" ? Kind::FocusLost : Kind::AudioRoute;
        else
            in.event = {
                Kind::Key, static_cast<int>(engine::Key::Space), 0, {verb == "dash" ? 1.0f : 0.0f, 0}};
    } else if (verb == "key" || verb == "pad") {
        // "key 5 1" gives code 5 and value 1. The bounds keep a hand-edited file from feeding a
        // code outside the enum.
        if (!ParseNumbers(rest, 2, n) || !Whole(n[0], 0, verb == "key" ? keys : buttons) ||
            !Whole(n[1], 0, 1))
            return fail("needs a code and 1 or 0");
        in.event = {
            verb == "key" ? Kind::Key : Kind::Pad, static_cast<int>(n[0]), 0, {static_cast<float>(n[1]), 0}};
    } else if (verb == "touch") {
        // The numbers pass through doubles, which hold whole values up to 1e15 exactly, so the
        // finger ID is not rounded. "touch 3 0 412 96" gives ID 3, code 0 and the point (412, 96).
        if (!ParseNumbers(rest, 4, n) || !Whole(n[0], 0, 1e15) || !Whole(n[1], 0, 2))
            return fail("needs ID, phase (0, 1 or 2), X and Y");
        in.event = {Kind::Touch, static_cast<int>(n[1]), static_cast<std::int64_t>(n[0]), at(2)};
    } else if (verb == "mouse") {
        if (!ParseNumbers(rest, 3, n) || !Whole(n[0], 0, 1)) return fail("needs 1 or 0, X and Y");
        in.event = {Kind::MouseButton, static_cast<int>(n[0]), 0, at(1)};
    } else if (verb == "mouse-move") {
        if (!ParseNumbers(rest, 2, n)) return fail("needs X and Y");
        in.event = {Kind::MouseMove, 0, 0, at(0)};
    } else {
        // Hash and end are listed for the reader of the message, though LoadReplay() deals with
        // them before it calls this.
        reason = "unknown input \"" + verb +
                 "\" (move, stick, dash, release, key, pad, touch, mouse, mouse-move, focus-lost, "
                 "audio-route, pause, continue, hash, end)";
        return std::nullopt;
    }
    return in;
}

// The line of a device event after its frame, without the newline; empty for none kept.
std::string InputLine(const Event& e) {
    // The longest line is a touch: a 64-bit ID, an int and two floats come to about 70 characters.
    char line[128];
    // Nine significant digits give a float back bit for bit.
    const double x = e.value.x, y = e.value.y;
    switch (e.kind) {
        case Kind::Scripted:
            std::snprintf(line, sizeof line, "move %.9g %.9g", x, y);
            break;
        case Kind::Stick:
            std::snprintf(line, sizeof line, "stick %.9g %.9g", x, y);
            break;
        case Kind::Key:
            // Space has verbs of its own; ParseInput() turns them back into this key with 1 or 0.
            if (e.code == static_cast<int>(engine::Key::Space)) return x != 0 ? "dash" : "release";
            std::snprintf(line, sizeof line, "key %d %d", e.code, x != 0 ? 1 : 0);
            break;
        case Kind::Pad:
            std::snprintf(line, sizeof line, "pad %d %d", e.code, x != 0 ? 1 : 0);
            break;
        case Kind::Touch:
            std::snprintf(line, sizeof line, "touch %" PRId64 " %d %.9g %.9g", e.id, e.code, x, y);
            break;
        case Kind::MouseButton:
            std::snprintf(line, sizeof line, "mouse %d %.9g %.9g", e.code != 0 ? 1 : 0, x, y);
            break;
        case Kind::MouseMove:
            std::snprintf(line, sizeof line, "mouse-move %.9g %.9g", x, y);
            break;
        case Kind::FocusLost:
            return "focus-lost";
        case Kind::AudioRoute:
            return "audio-route";
        // Text has no verb in the format, and the empty answer makes ReplayRecorder::Add() write
        // nothing.
        case Kind::Text:
            return {};
    }
    return line;
}

}  // namespace

std::string BuildId() {
    return ZORVAT_BUILD_ID;
}

// A catalogue song in `play` wins over a chart file. Recorder and playback have to hash the same
// text, or ApplyReplay() refuses the replay.
std::optional<std::string> ChartHash(const AppOptions& options, std::string& error) {
    std::optional<std::string> text;
    if (!options.play.empty()) {
        text = engine::ResourceStore::LoadText("Gameplay Data/" + options.play);
    } else {
        text = engine::FileSystem::ReadFile(options.chart);
    }
    if (!text) {
        error = "cannot read the chart of " + (options.play.empty() ? options.chart : options.play);
        return std::nullopt;
    }
    return Hex(HashBytes(*text));
}

// One pass over the lines: a first word that is a whole number marks an input or a hash, anything
// else a header line. Header lines may come in any order, and a repeated key replaces the earlier
// value. The first bad line ends the load, and what must be present is checked after the loop.
std::optional<Replay> LoadReplay(const std::string& path, std::string& error) {
    const std::optional<std::string> text = engine::FileSystem::ReadFile(path);
    if (!text) {
        error = "--replay: cannot read " + path;
        return std::nullopt;
    }
    Replay r;
    std::istringstream lines(*text);
    std::string line;
    int number = 0;
    auto fail = [&](const std::string& reason) {
        error = path + ":" + std::to_string(number) + ": " + reason;
        return std::nullopt;
    };
    number = 1;
    if (!std::getline(lines, line) || line != kMagic)
        return fail("not a replay (no \"" + std::string(kMagic) + "\" line)");
    while (std::getline(lines, line)) {
        ++number;
        // Lets lines that end in a carriage return and a newline parse like plain ones.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        std::istringstream words(line);
        std::string first, second, third, fourth;
        // "61 move 1 0" splits into "61", "move" and "1 0"; the third part stays empty when
        // nothing follows the verb.
        words >> first >> second;
        std::getline(words >> std::ws, third);
        std::int64_t frame = 0;
        if (!ParseWhole(first, frame)) {
            // A header line: a key and the rest of the line.
            const std::string value = third.empty() ? second : second + " " + third;
            double number_ = 0;
            std::int64_t whole = 0;
            // Each test checks key and value together, so a known key with a bad value, such as
            // "seed -1", falls through to the last branch and is refused with its whole line.
            if (first == "build") {
                r.build = value;
            } else if (first == "song") {
                r.song = value;
            } else if (first == "chart") {
                r.chart = value;
            } else if (first == "chart-hash") {
                // Kept as text, since ApplyReplay() compares it with the text Hex() makes.
                r.chartHash = value;
            } else if (first == "seed" && ParseWhole(value, whole) && whole >= 0) {
                r.seed = static_cast<std::uint64_t>(whole);
            } else if (first == "fixed-dt" && ParseDouble(value, number_) && number_ > 0 && number_ <= 1) {
                r.fixedDt = number_;
            } else if (first == "size" && ParseSize(value, r)) {
            } else if (first == "clock-offset" && ParseDouble(value, number_) && std::abs(number_) <= 1) {
                r.clockOffset = static_cast<float>(number_);
            } else if (first == "clock" && (value == "simulated" || value == "real")) {
                r.realClock = value == "real";
            } else if (first == "seek" && ParseDouble(value, number_) && number_ >= 0) {
                r.seek = number_;
            } else if (first == "season" && ParseWhole(value, whole) && whole >= 0 && whole <= 3) {
                r.season = static_cast<int>(whole);
            } else if (first == "practice" && value == "1") {
                r.practice = true;
            } else {
                return fail("unknown or bad header line \"" + line + "\"");
            }
            continue;
        }
        if (frame < 1) return fail("frames count from 1");
        if (second == "hash" || second == "end") {
            std::uint64_t hash = 0;
            if (!ParseHash(third, hash)) return fail(second + " needs 16 hexadecimal digits");
            (second == "hash" ? r.hashes.emplace_back() : r.end.emplace()) = {frame, hash};
            continue;
        }
        std::string reason;
        const std::optional<Replay::Input> input = ParseInput(frame, second, third, reason);
        if (!input) return fail(reason);
        // Equal frames are fine, as one frame can hold several inputs: 90, 90, 91 passes, 90 then
        // 89 does not. ReplayPlayer::Feed() walks the list once, forwards, and relies on this
        // order.
        if (!r.inputs.empty() && frame < r.inputs.back().frame) return fail("frames go backwards");
        r.inputs.push_back(*input);
    }
    // The two are equal when both are missing and when both are given; either case is refused.
    if (r.song.empty() == r.chart.empty()) {
        error = path + ": a replay names one song or one chart";
        return std::nullopt;
    }
    // ReplayPlayer::AfterFrame() reads the end without testing for it, so a replay must not leave
    // here without one.
    if (r.chartHash.empty() || !r.end) {
        error = path + ": a replay needs its chart-hash and end lines";
        return std::nullopt;
    }
    return r;
}

// The options are overwritten before the chart is checked, so after a false answer they already
// hold the replay's values.
bool ApplyReplay(const Replay& replay, const std::string& path, AppOptions& options, std::string& error) {
    options.play = replay.song;
    options.chart = replay.chart;
    options.seed = replay.seed;
    options.fixedDt = replay.fixedDt;
    // ParseSize() sets both sizes or neither, so testing the width covers the height.
    if (replay.width) {
        options.width = *replay.width;
        options.height = *replay.height;
    }
    // The run meets the song as the recording player heard it, whatever this player's calibration.
    ZorvatGameplay::NoteControllerGameplay::SetClockOffset(replay.clockOffset);
    options.seek = replay.seek;
    options.season = replay.season;
    options.practice = replay.practice;
    // Has to follow the assignments of `play` and `chart`, from which ChartHash() picks what to
    // read.
    const std::optional<std::string> hash = ChartHash(options, error);
    if (!hash) {
        error = "--replay: " + path + ": " + error;
        return false;
    }
    if (*hash != replay.chartHash) {
        error = "--replay: " + path + " was recorded on another version of " +
                (replay.song.empty() ? replay.chart : "the song " + replay.song) + " (chart hash " +
                replay.chartHash + ", now " + *hash + "); it cannot be played back";
        return false;
    }
    // Another build is let through with a warning, because the state hashes show whether the run
    // still goes the same way.
    if (replay.build != BuildId())
        std::fprintf(stderr, "zorvat: %s was recorded by build %s, this is %s; its hashes decide\n",
                     path.c_str(), replay.build.c_str(), BuildId().c_str());
    if (replay.realClock)
        std::fprintf(
            stderr,
            "zorvat: %s was recorded on the sound card's clock; played back on the simulated clock, its "
            "hashes may part from it\n",
            path.c_str());
    return true;
}

// ---- recording ----

ReplayRecorder::ReplayRecorder(const AppOptions& options, std::string chartHash, float clockOffset) {
    char number[64];
    // Room for 64 KiB up front, so that early inputs rarely make the text reallocate during play.
    text_.reserve(1 << 16);
    text_ += kMagic;
    text_ += "\nbuild " + BuildId() + "\n";
    if (!options.play.empty()) {
        text_ += "song " + options.play + "\n";
    } else {
        // An absolute path lets the replay be played from another working directory; if it cannot
        // be formed, the path is stored as given.
        std::error_code ec;
        const auto absolute = std::filesystem::absolute(options.chart, ec);
        text_ += "chart " + (ec ? options.chart : absolute.string()) + "\n";
    }
    text_ += "chart-hash " + chartHash + "\n";
    text_ += "seed " + std::to_string(options.seed) + "\n";
    // Seventeen significant digits bring a double back exactly; a shorter frame time would let the
    // replayed run drift from the recorded one.
    std::snprintf(number, sizeof number, "%.17g", options.fixedDt);
    text_ += std::string("fixed-dt ") + number + "\n";
    text_ += "size " + std::to_string(options.width) + "x" + std::to_string(options.height) + "\n";
    std::snprintf(number, sizeof number, "%.9g", static_cast<double>(clockOffset));
    text_ += std::string("clock-offset ") + number + "\n";
    // A window follows the simulated clock too while a script drives it.
    const engine::Engine* engine = engine::Engine::Current();
    const bool simulated = options.headless || (engine && engine->Options().simulatedClock);
    text_ += std::string("clock ") + (simulated ? "simulated" : "real") + "\n";
    if (options.seek) {
        std::snprintf(number, sizeof number, "%.17g", *options.seek);
        text_ += std::string("seek ") + number + "\n";
    }
    if (options.season) text_ += "season " + std::to_string(*options.season) + "\n";
    if (options.practice) text_ += "practice 1\n";

    // Both callbacks hold `this`, so the recorder has to stay at one address and take them back in
    // its destructor. They are added once the header is complete, which keeps input lines below
    // it.
    if (engine::InputSystem* input = engine::InputSystem::Current())
        handledId_ = input->handled.Add([this](const Event& e) { Add(e); });
    requestedId_ =
        ZorvatGameplay::RunRemote::Requested.Add([this](bool pause) { Add(pause ? "pause" : "continue"); });
}

ReplayRecorder::~ReplayRecorder() {
    // The input system may already be gone at this point, hence the test.
    if (engine::InputSystem* input = engine::InputSystem::Current()) input->handled.Remove(handledId_);
    ZorvatGameplay::RunRemote::Requested.Remove(requestedId_);
}

void ReplayRecorder::AddHeld() {
    const engine::InputSystem* input = engine::InputSystem::Current();
    if (!input) return;
    // Call this before later frames are recorded: a frame 1 line below a higher frame would make
    // LoadReplay() refuse the file.
    frame_ = 1;
    for (const Event& event : input->Held()) Add(event);
}

void ReplayRecorder::Add(const Event& event) {
    if (const std::string line = InputLine(event); !line.empty()) Add(line.c_str());
}

// Gives lines such as "90 dash". The number is the one last given to BeforeFrame(), so that call
// has to come before the frame's inputs arrive.
void ReplayRecorder::Add(const char* verb) {
    text_ += std::to_string(frame_);
    text_ += ' ';
    text_ += verb;
    text_ += '\n';
}

void ReplayRecorder::AfterFrame(std::int64_t frame,
                                const ZorvatGameplay::NoteControllerGameplay* controller) {
    // Hashes fall on frames 120, 240 and so on. Playback takes the frame from each hash line, so
    // replays made with another interval still check.
    if (frame % kReplayHashFrames != 0) return;
    text_ += std::to_string(frame) + " hash " + Hex(RunStateHash(controller)) + "\n";
}

namespace {

// Through a temporary file beside `path`, so that a failed write leaves no half a replay.
bool WriteWhole(const std::string& path, const std::string& text, std::string& error) {
    const std::string temporary = path + ".part";
    // A stream need not set errno when it fails; clearing it keeps an older error out of the
    // message below.
    errno = 0;
    {
        std::ofstream out(temporary, std::ios::binary);
        out << text;
        // Closing flushes the buffer, so a full disk may show itself just here; the test has to
        // come after it.
        out.close();
        if (!out) {
            error = errno ? std::strerror(errno) : "the write failed";
            std::filesystem::remove(temporary);
            return false;
        }
    }
    std::error_code ec;
    // The old file at `path` stays in place until the new text is complete, then the rename puts
    // the new one there.
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        error = ec.message();
        std::filesystem::remove(temporary);
        return false;
    }
    return true;
}

}  // namespace

// The end line goes onto a copy, so the recording itself is unchanged. The hash is taken now, so
// call it while the game still stands as `lastFrame` left it.
bool ReplayRecorder::Write(const std::string& path, std::int64_t lastFrame,
                           const ZorvatGameplay::NoteControllerGameplay* controller, std::string& error) {
    return WriteWhole(
        path, text_ + std::to_string(lastFrame) + " end " + Hex(RunStateHash(controller)) + "\n", error);
}

void ReplayRecorder::MarkEnd(std::int64_t lastFrame,
                             const ZorvatGameplay::NoteControllerGameplay* controller) {
    if (Ended()) return;
    // A snapshot: text_ goes on growing with later inputs, while this copy keeps the first run and
    // the state hash at its end.
    ended_ = text_ + std::to_string(lastFrame) + " end " + Hex(RunStateHash(controller)) + "\n";
}

bool ReplayRecorder::WriteEnded(const std::string& path, std::string& error) const {
    if (!Ended()) {
        error = "the run has not ended";
        return false;
    }
    // Takes no new hash, so it can run after the scene of the finished run has been replaced.
    return WriteWhole(path, ended_, error);
}

// ---- playback ----

ReplayPlayer::ReplayPlayer(Replay replay, std::string path)
    : replay_(std::move(replay)), path_(std::move(path)) {}

void ReplayPlayer::Feed(std::int64_t frame) {
    engine::InputSystem* input = engine::InputSystem::Current();
    if (!input) return;
    // The cursor moves forwards and never returns. With inputs at 90, 90 and 91, Feed(90) sends
    // the first two and stops before the third. Inputs of a frame already gone by are dropped,
    // since feeding them late would change the run.
    for (; nextInput_ < replay_.inputs.size() && replay_.inputs[nextInput_].frame <= frame; ++nextInput_) {
        const Replay::Input& in = replay_.inputs[nextInput_];
        if (in.frame < frame) continue;
        switch (in.verb) {
            case Replay::Verb::Device:
                input->Feed(in.event);
                break;
            // Pause and resume were asked of the run from outside the devices, so they go to
            // RunRemote and not through the input system.
            case Replay::Verb::Pause:
                ZorvatGameplay::RunRemote::Pause();
                break;
            case Replay::Verb::Continue:
                ZorvatGameplay::RunRemote::Continue();
                break;
        }
    }
}

bool ReplayPlayer::AfterFrame(std::int64_t frame, const ZorvatGameplay::NoteControllerGameplay* controller) {
    const bool atEnd = frame >= replay_.end->frame;
    std::optional<Replay::Hash> expected;
    // Passes over hashes of skipped frames without checking them; a hash of exactly this frame is
    // kept for the comparison.
    while (nextHash_ < replay_.hashes.size() && replay_.hashes[nextHash_].frame <= frame) {
        if (replay_.hashes[nextHash_].frame == frame) expected = replay_.hashes[nextHash_];
        ++nextHash_;
    }
    // When the end falls on a frame with a periodic hash, such as 240, the end's hash takes its
    // place and the frame counts as one check.
    if (atEnd && frame == replay_.end->frame) expected = replay_.end;
    if (expected) {
        ++checked_;
        const std::uint64_t now = RunStateHash(controller);
        if (now != expected->hash) {
            matched_ = false;
            std::fprintf(stderr,
                         "zorvat: replay %s parts from the run at frame %" PRId64
                         " (song %.3f s): recorded %016" PRIx64 ", replayed %016" PRIx64 "\n",
                         path_.c_str(), frame, controller ? static_cast<double>(controller->SongTime()) : 0.0,
                         expected->hash, now);
            // Stops at the first mismatch, because later frames build on a state that already
            // differs. The end then does not count as reached, and `checked_` includes the failed
            // check.
            return true;
        }
    }
    if (atEnd) {
        reachedEnd_ = true;
        std::printf("replay: %d hashes matched to frame %" PRId64 "\n", checked_, frame);
        std::fflush(stdout);
    }
    return atEnd;
}

}  // namespace zorvat
