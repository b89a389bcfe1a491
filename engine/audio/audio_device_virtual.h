#pragma once

#include <functional>
#include <span>
#include <vector>

#include "engine/audio/audio_device.h"

namespace engine {

/// A device without sound card: each frame it mixes exactly the simulated frame time's worth
/// of samples, so headless runs and tests hear a deterministic clock.
class VirtualAudioDevice final : public AudioDevice {
public:
    explicit VirtualAudioDevice(int frequency = 48000, int channels = 2);

    const char* Kind() const override { return "virtual"; }
    int BufferFrames() const override { return kChunkFrames; }

    /// Mixes `seconds` more of audio (fractions of a frame carry over to the next call).
    void Advance(double seconds);
    /// Mixes exactly `frames` frames.
    void AdvanceFrames(std::int64_t frames);
    /// Receives every mixed block (interleaved); none by default.
    void SetSink(std::function<void(std::span<const float>)> sink) { sink_ = std::move(sink); }
    /// Frames mixed since the device was made.
    std::int64_t FramesRendered() const { return framesRendered_; }

    /// Advances by the real (on the simulated clock: simulated) time since the last frame.
    void BeginFrame() override;

private:
    static constexpr int kChunkFrames = 512;
    std::vector<float> scratch_;
    std::function<void(std::span<const float>)> sink_;
    double pendingFrames_ = 0;
    double startRealtime_;
    std::int64_t clockFrames_ = 0;
    std::int64_t framesRendered_ = 0;
};

}  // namespace engine
