// zorvat-tool audio: a clip's format and length, or plays it (to the sound card, or through the
// virtual device into a WAV file).
#include <chrono>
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
#include "tools/zorvat-tool/command.h"

namespace zorvat::tool {
namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: zorvat-tool audio info PATH\n"
                 "       zorvat-tool audio play PATH [--out FILE.wav]\n"
                 "PATH is a .wav or .ogg file, or a resource path such as \"Gameplay Data/Clock\".\n");
    return 2;
}

std::shared_ptr<engine::AudioClip> Open(const std::string& path) {
    std::error_code error;
    if (std::filesystem::is_regular_file(path, error)) return engine::AudioClip::LoadFile(path);
    return engine::AudioClip::Load(path);
}

int Play(const std::shared_ptr<engine::AudioClip>& clip, const std::string& out) {
    const bool toFile = !out.empty();
    engine::Engine engine(engine::EngineOptions{.simulatedClock = toFile, .frameTime = 1.0 / 60.0});
    std::vector<float> mixed;
    engine::AudioDevice* device = nullptr;
    if (toFile) {
        auto virtualDevice = std::make_unique<engine::VirtualAudioDevice>();
        mixed.reserve(static_cast<std::size_t>(clip->Length() * virtualDevice->Frequency() + 4096) * 2);
        virtualDevice->SetSink(
            [&](std::span<const float> block) { mixed.insert(mixed.end(), block.begin(), block.end()); });
        device = engine.AddSubsystem(std::move(virtualDevice));
    } else {
        device = engine.AddSubsystem(engine::OpenAudioDevice(true));
    }
    auto* source = engine::GameObject::Create("Player")->AddComponent<engine::AudioSource>();
    source->SetPlayOnStart(false);
    source->SetClip(clip);
    source->Play();
    if (!source->IsPlaying()) return 1;
    while (source->IsPlaying()) {
        engine.RunFrame();
        if (!toFile) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (!toFile) return 0;
    // The last frame ran on past the clip's end; keep exactly its length.
    mixed.resize(
        std::min(mixed.size(), static_cast<std::size_t>(clip->Length() * device->Frequency() + 0.5) * 2));
    if (!engine::WriteWav(out, 2, device->Frequency(), mixed)) {
        std::fprintf(stderr, "zorvat-tool audio: cannot write %s\n", out.c_str());
        return 1;
    }
    std::printf("%s: %zu frames at %d Hz\n", out.c_str(), mixed.size() / 2, device->Frequency());
    return 0;
}

int Run(const std::vector<std::string>& args) {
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

const Command command("audio", "a clip's format and length; play it or render it to a WAV", Run);

}  // namespace
}  // namespace zorvat::tool
