#pragma once

// The tap test of the offset calibration: the player taps along to a metronome for 16 beats;
// each tap is compared with the nearest beat, the taps far from the others are dropped, and the
// median of the rest is how late the player hears the song.

#include <array>
#include <optional>

namespace ZorvatGameplay {

class TapCalibration {
public:
    static constexpr int kBeats = 16;

    /// A metronome of `bpm` beats a minute whose first beat sounds at song time `firstBeat`.
    TapCalibration(double bpm, double firstBeat);

    /// Forgets the taps so far.
    void Reset() { count_ = 0; }
    /// A tap at song time `songTime`; taps after the 16th are ignored.
    void Tap(double songTime);
    int Taps() const { return count_; }
    bool Done() const { return count_ == kBeats; }
    /// The song time of beat `index` (0 is the first).
    double BeatTime(int index) const { return firstBeat_ + index * period_; }

    /// The audio offset in whole milliseconds: the median lateness of the taps that agree with
    /// the others (at least half do, by the median's nature). None until the test is done.
    std::optional<int> OffsetMs() const;

private:
    double period_;
    double firstBeat_;
    std::array<double, kBeats> lateness_{};
    int count_ = 0;
};

}  // namespace ZorvatGameplay
