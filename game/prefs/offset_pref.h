#pragma once

// The two latencies a player calibrates, kept apart because they have different causes: the
// audio offset (how late the song is heard: output latency, wireless headphones) and the visual
// offset (how late the screen shows a frame). Both are whole milliseconds within ±300.

namespace ZorvatGameplay {

class OffsetPref {
public:
    static constexpr int kLimitMs = 300;

    /// The calibrated audio offset; before any calibration, the output latency the audio device
    /// reports beyond its own buffer.
    static int AudioOffsetMs();
    /// Stores a calibrated audio offset, clamped to ±300 ms.
    static void AudioOffsetMs(int value);
    static int VisualOffsetMs();
    static void VisualOffsetMs(int value);
    /// Whether the player has calibrated the audio offset (or reset it) at least once.
    static bool AudioCalibrated();
    /// Both offsets back to 0, as calibrated values.
    static void Reset();

    /// How far the hazards' clock stands behind the song's position, in seconds: a song heard
    /// late draws its hazards later, a screen showing late draws them earlier.
    static float ClockOffsetSeconds();
};

}  // namespace ZorvatGameplay
