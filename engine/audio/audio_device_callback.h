#pragma once

#include <functional>
#include <span>

#include "engine/audio/audio_clock.h"
#include "engine/audio/audio_device.h"

namespace engine {

/// A device whose mix the sound server pulls block by block on its own schedule. Where the
/// listener is between two blocks comes from an AudioClock read on the device's time source; the
/// server is taken to hold one block ahead of the listener when it asks for the next.
class CallbackAudioDevice : public AudioDevice {
public:
    /// Seconds on a steady clock.
    using TimeSource = std::function<double()>;

    int BufferFrames() const override { return bufferFrames_; }

protected:
    /// A device that renders `bufferFrames` per request; `now` is the steady clock when empty.
    CallbackAudioDevice(int frequency, int channels, int bufferFrames, TimeSource now = {});

    /// Takes what the server granted; only before its first request.
    void Configure(int frequency, int bufferFrames);
    /// Renders the block the server asks for now. The caller serialises it with readers.
    void RenderRequest(std::span<float> out);
    double HeardFrame() const override;

private:
    TimeSource now_;
    int bufferFrames_;
    AudioClock clock_;
};

}  // namespace engine
