#pragma once

// The calibration's metronome: a click on every beat, the first of each bar higher, as a clip in
// memory, so that the song time of each beat is exact.

#include <memory>

namespace engine {
class AudioClip;
}

namespace ZorvatGameplay {

struct Metronome {
    static constexpr double kBpm = 100;
    /// The first click sounds this long after the clip starts, so the player is ready for it.
    static constexpr double kFirstBeat = 1.2;
    static constexpr int kBeats = 20;

    /// The clip: `kBeats` clicks from `kFirstBeat` on, then one beat of silence.
    static std::shared_ptr<engine::AudioClip> MakeClip();
    /// The song time of beat `index` of the clip.
    static double BeatTime(int index) { return kFirstBeat + index * 60.0 / kBpm; }
};

}  // namespace ZorvatGameplay
