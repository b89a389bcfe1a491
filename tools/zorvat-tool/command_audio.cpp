// zorvat-tool audio: a clip's format and length, or plays it (to the sound card, or through the
// virtual device into a WAV file).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_device_virtual.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/wav_writer.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "tools/zorvat-tool/audio_clock.h"
#include "tools/zorvat-tool/command.h"

namespace zorvat::tool {
namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: zorvat-tool audio info PATH\n"
                 "       zorvat-tool audio play PATH [--out FILE.wav]\n"
                 "       zorvat-tool audio clock [PATH] [--seconds N] [--seek T]\n"
                 "PATH is a .wav or .ogg file, or a resource path such as \"Gameplay Data/Clock\" (the\n"
                 "song clock's default).\n");
    return 2;
}

// An existing file wins over a resource path of the same name. Callers test the result for null
// before use.
std::shared_ptr<engine::AudioClip> Open(const std::string& path) {
    std::error_code error;
    if (std::filesystem::is_regular_file(path, error)) return engine::AudioClip::LoadFile(path);
    return engine::AudioClip::Load(path);
}

// Longest clip rendered to a file: its WAV stays below the format's 4 GB.
constexpr double kMaxRenderSeconds = 6 * 3600;

// Plays the clip to its end by running engine frames, and returns the exit code. With an output
// file, the clock is simulated and the mixed blocks go to the writer, so rendering need not wait
// for real time; without one, the sound card plays it.
int Play(const std::shared_ptr<engine::AudioClip>& clip, const std::string& out) {
    const bool toFile = !out.empty();
    engine::Engine engine(engine::EngineOptions{.simulatedClock = toFile, .frameTime = 1.0 / 60.0});
    engine::AudioDevice* device = nullptr;
    std::unique_ptr<engine::WavFileWriter> writer;
    std::uint64_t wanted = 0;  // frames of the clip's length
    if (toFile) {
        // Written as a negated comparison so that a NaN length is refused as well.
        if (!(clip->Length() <= kMaxRenderSeconds)) {
            std::fprintf(stderr, "zorvat-tool audio: the clip is longer than %g hours, too long for a WAV file\n",
                         kMaxRenderSeconds / 3600);
            return 1;
        }
        auto virtualDevice = std::make_unique<engine::VirtualAudioDevice>();
        // Rounded to the nearest frame: 1.5 s at 48000 Hz wants 72000 frames.
        wanted = static_cast<std::uint64_t>(clip->Length() * virtualDevice->Frequency() + 0.5);
        writer = std::make_unique<engine::WavFileWriter>(out, 2, virtualDevice->Frequency());
        // Written as it is mixed; the last frame runs on past the clip's end, which is cut off.
        virtualDevice->SetSink([&](std::span<const float> block) {
            // Room is counted in samples, two per stereo frame. With 1000 frames wanted and 900
            // written, 200 samples remain, so a block of 512 is cut to its first 200. The inner
            // min keeps the unsigned subtraction from wrapping; once the clip is complete, room is
            // 0 and nothing more is written.
            const std::uint64_t room = (wanted - std::min(wanted, writer->Frames())) * 2;
            writer->Write(block.first(static_cast<std::size_t>(std::min<std::uint64_t>(room, block.size()))));
        });
        // Ownership moves to the engine here; the raw pointer is kept for the frequency in the
        // closing message.
        device = engine.AddSubsystem(std::move(virtualDevice));
    } else {
        device = engine.AddSubsystem(engine::OpenAudioDevice(true));
    }
    auto* source = engine::GameObject::Create("Player")->AddComponent<engine::AudioSource>();
    // Playback is started by the explicit Play below, once the clip is set.
    source->SetPlayOnStart(false);
    source->SetClip(clip);
    source->Play();
    // A source that did not start would skip the loop and look like a finished playback, so it is
    // turned into a failure first.
    if (!source->IsPlaying()) return 1;
    while (source->IsPlaying()) {
        engine.RunFrame();
        // Only real playback pauses between frames, to avoid spinning while the sound card works
        // through the clip.
        if (!toFile) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (!toFile) return 0;
    const std::uint64_t frames = writer->Frames();
    // Success is reported only after Close confirms the file.
    if (!writer->Close()) {
        std::fprintf(stderr, "zorvat-tool audio: cannot write %s\n", out.c_str());
        return 1;
    }
    std::printf("%s: %llu frames at %d Hz\n", out.c_str(), static_cast<unsigned long long>(frames),
                device->Frequency());
    return 0;
}

// A number of seconds given as an option's value, or a negative one when it is none.
double SecondsArg(const std::string& text) {
    try {
        std::size_t used = 0;
        const double value = std::stod(text, &used);
        // The whole text must be a finite number: "1.5s" stops after three of its four characters
        // and gives -1, as do "inf" and "nan". stod throws on text without a number or out of
        // range, which is caught below.
        return used == text.size() && std::isfinite(value) ? value : -1;
    } catch (const std::exception&) {
        return -1;
    }
}

int Clock(const std::vector<std::string>& args) {
    std::string path = "Gameplay Data/Clock";
    double seconds = 20;
    double seek = 1;
    // Starts at 1 because args[0] is the word "clock" itself.
    for (std::size_t i = 1; i < args.size(); ++i) {
        const bool option = args[i] == "--seconds" || args[i] == "--seek";
        if (option && i + 1 < args.size()) {
            const double value = SecondsArg(args[i + 1]);
            // SecondsArg's -1 for unreadable text falls under the same test as a negative number.
            // A seek of 0 is allowed, but a measuring time below 1 s is not.
            if (value < 0 || (args[i] == "--seconds" && value < 1)) {
                std::fprintf(
                    stderr,
                    "zorvat-tool audio clock: %s wants seconds (at least 1 for --seconds), not '%s'\n",
                    args[i].c_str(), args[i + 1].c_str());
                return 2;
            }
            (args[i] == "--seconds" ? seconds : seek) = value;
            // Steps over the value just used, so it is not taken for a path on the next turn.
            ++i;
        } else if (!option && i == 1) {
            path = args[i];
        } else {
            return Usage();
        }
    }
    const auto clip = Open(path);
    if (!clip) return 1;
    // Checked after the clip is open because the limit is its length; a seek exactly at the end is
    // refused too.
    if (seek >= clip->Length()) {
        std::fprintf(stderr, "zorvat-tool audio clock: --seek %.3f is past the clip's end (%.3f s)\n", seek,
                     static_cast<double>(clip->Length()));
        return 2;
    }
    return MeasureClock(clip, seconds, seek);
}

int Run(const std::vector<std::string>& args) {
    // Handled before the argument count is checked, since the clock's path is optional and "clock"
    // alone is a full command.
    if (!args.empty() && args[0] == "clock") return Clock(args);
    if (args.size() < 2) return Usage();
    const std::string& verb = args[0];
    std::string out;
    if (verb == "play" && args.size() == 4 && args[2] == "--out") {
        out = args[3];
    } else if (args.size() != 2 || (verb != "info" && verb != "play")) {
        return Usage();
    }
    const auto clip = Open(args[1]);
    if (!clip) return 1;
    if (verb == "info") {
        std::printf("channels: %d\nfrequency: %d Hz\nlength: %.6f s\nsamples: %lld\n", clip->Channels(),
                    clip->Frequency(), static_cast<double>(clip->Length()),
                    static_cast<long long>(clip->Samples()));
        return 0;
    }
    return Play(clip, out);
}

// Constructing this static object is what registers the subcommand; nothing here refers to it by
// name.
const Command command("audio",
                      "a clip's format and length; play it, render it to a WAV or time the song clock", Run);

}  // namespace
}  // namespace zorvat::tool
