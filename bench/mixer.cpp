// CPU time of the mixer: one second of 48 kHz stereo from 32 resampled sources, in device-sized
// blocks. The "fraction_of_realtime" counter is CPU seconds per second of audio.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/audio/mixer.h"

namespace {

void BM_MixOneSecondOf32Sources(benchmark::State& state) {
    constexpr int kSources = 32, kRate = 48000, kBlock = 512;
    // Half mono, half stereo; 44.1 kHz clips at assorted pitches, so every voice is resampled.
    std::vector<std::vector<float>> clips;
    for (int c = 0; c < 2; ++c) {
        const int channels = c + 1;
        std::vector<float> samples(static_cast<std::size_t>(44100 * 4 * channels));
        for (std::size_t i = 0; i < samples.size(); ++i)
            samples[i] = 0.1f * std::sin(0.01f * static_cast<float>(i));
        clips.push_back(std::move(samples));
    }
    engine::Mixer mixer(kRate, 2, 64);
    for (int s = 0; s < kSources; ++s) {
        engine::Voice& v = mixer.GetVoice(mixer.AllocateVoice());
        const auto& clip = clips[static_cast<std::size_t>(s % 2)];
        v.channels = s % 2 + 1;
        v.data = clip.data();
        v.frames = static_cast<std::int64_t>(clip.size()) / v.channels;
        v.frequency = 44100;
        v.pitch = 0.5f + static_cast<float>(s) / kSources;
        v.volume = 0.5f;
        v.loop = true;
        v.playing = true;
    }
    std::vector<float> block(kBlock * 2);
    for (auto _ : state) {
        for (int done = 0; done < kRate; done += kBlock) {
            mixer.Render(block);
            benchmark::DoNotOptimize(block.data());
        }
        benchmark::ClobberMemory();
    }
    state.counters["fraction_of_realtime"] =
        benchmark::Counter(1.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MixOneSecondOf32Sources)->Unit(benchmark::kMillisecond);

}  // namespace
