/*
 * Renders a block whenever the sound server asks and tells the clock when it asked, so readers can
 * get a position between two blocks.
 */
#include "engine/audio/audio_device_callback.h"

#include <chrono>

namespace engine {
namespace {
double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
}  // namespace

// With 512 frames per buffer the clock starts at -512, one block before the first frame is heard.
CallbackAudioDevice::CallbackAudioDevice(int frequency, int channels, int bufferFrames, TimeSource now)
    : AudioDevice(frequency, channels),
      now_(now ? std::move(now) : TimeSource(SteadySeconds)),
      bufferFrames_(bufferFrames),
      clock_(mixer_.Frequency(), bufferFrames_, bufferFrames_) {}

void CallbackAudioDevice::Configure(int frequency, int bufferFrames) {
    if (frequency != mixer_.Frequency()) mixer_ = Mixer(frequency, mixer_.Channels());
    bufferFrames_ = bufferFrames;
    clock_ = AudioClock(mixer_.Frequency(), bufferFrames_, bufferFrames_);
}

void CallbackAudioDevice::RenderRequest(std::span<float> out) {
    // The clock takes the count before this block; Render raises it.
    clock_.OnRequest(now_(), mixer_.FramesRendered());
    mixer_.Render(out);
}

double CallbackAudioDevice::HeardFrame() const {
    return clock_.HeardFrame(now_(), mixer_.FramesRendered());
}

}  // namespace engine
