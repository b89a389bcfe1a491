#include "app/replay.h"

#include <cerrno>
#include <cinttypes>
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
#include "game/core/event_system_helper.h"
#include "game/player/ui_input_joystick.h"
#include "game/run/note_controller_gameplay.h"
#include "game/run/run_remote.h"

#ifndef ZORVAT_BUILD_ID
#define ZORVAT_BUILD_ID "unknown"
#endif

namespace zorvat {

using Events = ZorvatGameplay::EventSystemHelper;

namespace {

constexpr const char* kMagic = "zorvat-replay 1";

std::string Hex(std::uint64_t v) {
    char text[17];
    std::snprintf(text, sizeof text, "%016" PRIx64, v);
    return text;
}

const char* VerbName(Replay::Verb verb) {
    switch (verb) {
        case Replay::Verb::Move:
            return "move";
        case Replay::Verb::Dash:
            return "dash";
        case Replay::Verb::Release:
            return "release";
        case Replay::Verb::Pause:
            return "pause";
        case Replay::Verb::Continue:
            return "continue";
    }
    return "";
}

bool ParseDouble(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtod(text.c_str(), &end);
    return end && *end == '\0' && errno == 0;
}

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

}  // namespace

std::string BuildId() {
    return ZORVAT_BUILD_ID;
}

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
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        std::istringstream words(line);
        std::string first, second, third, fourth;
        words >> first >> second;
        std::getline(words >> std::ws, third);
        std::int64_t frame = 0;
        if (!ParseWhole(first, frame)) {
            // A header line: a key and the rest of the line.
            const std::string value = third.empty() ? second : second + " " + third;
            double number_ = 0;
            std::int64_t whole = 0;
            if (first == "build") {
                r.build = value;
            } else if (first == "song") {
                r.song = value;
            } else if (first == "chart") {
                r.chart = value;
            } else if (first == "chart-hash") {
                r.chartHash = value;
            } else if (first == "seed" && ParseWhole(value, whole) && whole >= 0) {
                r.seed = static_cast<std::uint64_t>(whole);
            } else if (first == "fixed-dt" && ParseDouble(value, number_) && number_ > 0 && number_ <= 1) {
                r.fixedDt = number_;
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
        Replay::Input input{frame, Replay::Verb::Move, {}};
        if (second == "move") {
            std::istringstream xy(third);
            std::string x, y, rest;
            xy >> x >> y >> rest;
            double vx = 0, vy = 0;
            if (!ParseDouble(x, vx) || !ParseDouble(y, vy) || !rest.empty() || vx < -1 || vx > 1 || vy < -1 ||
                vy > 1)
                return fail("move needs X and Y, each from -1 to 1");
            input.value = {static_cast<float>(vx), static_cast<float>(vy)};
        } else if (second == "dash" || second == "release" || second == "pause" || second == "continue") {
            if (!third.empty()) return fail(second + " takes nothing after it");
            input.verb = second == "dash"      ? Replay::Verb::Dash
                         : second == "release" ? Replay::Verb::Release
                         : second == "pause"   ? Replay::Verb::Pause
                                               : Replay::Verb::Continue;
        } else {
            return fail("unknown input \"" + second + "\" (move, dash, release, pause, continue, hash, end)");
        }
        if (!r.inputs.empty() && frame < r.inputs.back().frame) return fail("frames go backwards");
        r.inputs.push_back(input);
    }
    if (r.song.empty() == r.chart.empty()) {
        error = path + ": a replay names one song or one chart";
        return std::nullopt;
    }
    if (r.chartHash.empty() || !r.end) {
        error = path + ": a replay needs its chart-hash and end lines";
        return std::nullopt;
    }
    return r;
}

bool ApplyReplay(const Replay& replay, const std::string& path, AppOptions& options, std::string& error) {
    options.play = replay.song;
    options.chart = replay.chart;
    options.seed = replay.seed;
    options.fixedDt = replay.fixedDt;
    options.seek = replay.seek;
    options.season = replay.season;
    options.practice = replay.practice;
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

ReplayRecorder::ReplayRecorder(const AppOptions& options, std::string chartHash) {
    char number[64];
    text_.reserve(1 << 16);
    text_ += kMagic;
    text_ += "\nbuild " + BuildId() + "\n";
    if (!options.play.empty()) {
        text_ += "song " + options.play + "\n";
    } else {
        std::error_code ec;
        const auto absolute = std::filesystem::absolute(options.chart, ec);
        text_ += "chart " + (ec ? options.chart : absolute.string()) + "\n";
    }
    text_ += "chart-hash " + chartHash + "\n";
    text_ += "seed " + std::to_string(options.seed) + "\n";
    std::snprintf(number, sizeof number, "%.17g", options.fixedDt);
    text_ += std::string("fixed-dt ") + number + "\n";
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

    engine::InputSystem* input = engine::InputSystem::Current();
    auto move = [this](const engine::InputContext& c) {
        if (!(c.ReadVector2() == move_)) Add(Replay::Verb::Move, c.ReadVector2());
    };
    if (input) {
        ids_[0] = input->Move().started.Add(move);
        ids_[1] = input->Move().performed.Add(move);
        ids_[2] = input->Move().canceled.Add(move);
        ids_[3] = input->Dash().started.Add([this](const engine::InputContext&) { Add(Replay::Verb::Dash); });
        ids_[4] =
            input->Dash().canceled.Add([this](const engine::InputContext&) { Add(Replay::Verb::Release); });
    }
    ids_[5] = ZorvatGameplay::UIInputJoystick::MovementAction.Add([this](engine::Vector2 v) {
        if (!(v == move_)) Add(Replay::Verb::Move, v);
    });
    Events::StartListening(Events::PauseGameplay, this, &ReplayRecorder::OnPause);
    Events::StartListening(Events::ContinueGameplay, this, &ReplayRecorder::OnContinue);
}

ReplayRecorder::~ReplayRecorder() {
    if (engine::InputSystem* input = engine::InputSystem::Current()) {
        input->Move().started.Remove(ids_[0]);
        input->Move().performed.Remove(ids_[1]);
        input->Move().canceled.Remove(ids_[2]);
        input->Dash().started.Remove(ids_[3]);
        input->Dash().canceled.Remove(ids_[4]);
    }
    ZorvatGameplay::UIInputJoystick::MovementAction.Remove(ids_[5]);
    Events::StopListening(Events::PauseGameplay, this, &ReplayRecorder::OnPause);
    Events::StopListening(Events::ContinueGameplay, this, &ReplayRecorder::OnContinue);
}

void ReplayRecorder::OnPause() {
    Add(Replay::Verb::Pause);
}

void ReplayRecorder::OnContinue() {
    Add(Replay::Verb::Continue);
}

void ReplayRecorder::Add(Replay::Verb verb, engine::Vector2 value) {
    char line[96];
    if (verb == Replay::Verb::Move) {
        move_ = value;
        // Nine significant digits give a float back bit for bit.
        std::snprintf(line, sizeof line, "%" PRId64 " move %.9g %.9g\n", frame_, static_cast<double>(value.x),
                      static_cast<double>(value.y));
    } else {
        std::snprintf(line, sizeof line, "%" PRId64 " %s\n", frame_, VerbName(verb));
    }
    text_ += line;
}

void ReplayRecorder::AfterFrame(std::int64_t frame,
                                const ZorvatGameplay::NoteControllerGameplay* controller) {
    if (frame % kReplayHashFrames != 0) return;
    text_ += std::to_string(frame) + " hash " + Hex(RunStateHash(controller)) + "\n";
}

bool ReplayRecorder::Write(const std::string& path, std::int64_t lastFrame,
                           const ZorvatGameplay::NoteControllerGameplay* controller, std::string& error) {
    const std::string text =
        text_ + std::to_string(lastFrame) + " end " + Hex(RunStateHash(controller)) + "\n";
    const std::string temporary = path + ".part";
    errno = 0;
    {
        std::ofstream out(temporary, std::ios::binary);
        out << text;
        out.close();
        if (!out) {
            error = errno ? std::strerror(errno) : "the write failed";
            std::filesystem::remove(temporary);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        error = ec.message();
        std::filesystem::remove(temporary);
        return false;
    }
    return true;
}

// ---- playback ----

ReplayPlayer::ReplayPlayer(Replay replay, std::string path)
    : replay_(std::move(replay)), path_(std::move(path)) {}

void ReplayPlayer::Feed(std::int64_t frame) {
    engine::InputSystem* input = engine::InputSystem::Current();
    if (!input) return;
    for (; nextInput_ < replay_.inputs.size() && replay_.inputs[nextInput_].frame <= frame; ++nextInput_) {
        const Replay::Input& in = replay_.inputs[nextInput_];
        if (in.frame < frame) continue;
        switch (in.verb) {
            case Replay::Verb::Move:
                input->FeedScriptedMove(in.value);
                break;
            case Replay::Verb::Dash:
                input->FeedKey(engine::Key::Space, true);
                break;
            case Replay::Verb::Release:
                input->FeedKey(engine::Key::Space, false);
                break;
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
    while (nextHash_ < replay_.hashes.size() && replay_.hashes[nextHash_].frame <= frame) {
        if (replay_.hashes[nextHash_].frame == frame) expected = replay_.hashes[nextHash_];
        ++nextHash_;
    }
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
