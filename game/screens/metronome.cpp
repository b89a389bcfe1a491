#include "game/screens/metronome.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace ZorvatGameplay {

std::shared_ptr<engine::AudioClip> Metronome::MakeClip() {
    constexpr int kRate = 48000;
    constexpr double kClick = 0.04;  // seconds of a click
    const auto frames = static_cast<std::size_t>((BeatTime(kBeats) + 60.0 / kBpm) * kRate);
    std::vector<float> samples(frames, 0.0f);
    for (int beat = 0; beat < kBeats; ++beat) {
        const double pitch = beat % 4 == 0 ? 1760 : 1320;
        const auto start = static_cast<std::size_t>(std::lround(BeatTime(beat) * kRate));
        for (std::size_t i = 0; i < static_cast<std::size_t>(kClick * kRate) && start + i < frames; ++i) {
            const double t = static_cast<double>(i) / kRate;
            // A sharp attack on the beat itself, decaying fast: the ear places it at its start.
            samples[start + i] =
                static_cast<float>(0.6 * std::exp(-t * 90) * std::sin(2 * std::numbers::pi * pitch * t));
        }
    }
    return engine::AudioClip::FromSamples("Metronome", 1, kRate, std::move(samples));
}

}  // namespace ZorvatGameplay
