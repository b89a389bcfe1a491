/*
 * Mixes as many frames as the clock says have passed, in chunks through one scratch buffer, and
 * hands each chunk to the sink if there is one.
 */
#include "engine/audio/audio_device_virtual.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"

namespace engine {

VirtualAudioDevice::VirtualAudioDevice(int frequency, int channels)
    : AudioDevice(frequency, channels),
      scratch_(static_cast<std::size_t>(kChunkFrames * mixer_.Channels())),
      startRealtime_(Time::realtimeSinceStartup()) {}

void VirtualAudioDevice::BeginFrame() {
    // Counting from the start, not summing frame times, keeps rounding from drifting the clock.
    const double elapsed = Time::realtimeSinceStartup() - startRealtime_;
    if (!std::isfinite(elapsed)) return;  // no frame count to convert
    // The small addend keeps a product just under a whole frame, such as 799.9999999, from losing
    // that frame.
    const auto target = static_cast<std::int64_t>(std::floor(elapsed * mixer_.Frequency() + 1e-6));
    if (target > clockFrames_) {
        AdvanceFrames(target - clockFrames_);
        clockFrames_ = target;
    }
}

void VirtualAudioDevice::Advance(double seconds) {
    if (!std::isfinite(seconds)) return;
    // At 48000 Hz, three calls with 0.00001 s add 0.48 frames each: the third reaches 1.44, mixes
    // one and keeps 0.44. These frames come on top of those from BeginFrame.
    pendingFrames_ += seconds * mixer_.Frequency();
    const double whole = std::floor(pendingFrames_ + 1e-6);
    pendingFrames_ -= whole;
    AdvanceFrames(static_cast<std::int64_t>(whole));
}

void VirtualAudioDevice::AdvanceFrames(std::int64_t frames) {
    const std::size_t channels = static_cast<std::size_t>(mixer_.Channels());
    while (frames > 0) {
        const std::int64_t n = std::min<std::int64_t>(frames, kChunkFrames);
        const std::span<float> block(scratch_.data(), static_cast<std::size_t>(n) * channels);
        mixer_.Render(block);
        if (sink_) sink_(block);
        frames -= n;
        framesRendered_ += n;
    }
}

}  // namespace engine
