#include "engine/audio/audio_clock.h"

#include <algorithm>

namespace engine {
namespace {
// A request's error is worked off over this many buffers: a callback 5 ms late changes the
// clock's speed by a few per cent until the next one.
constexpr double kSteerBuffers = 8;
// A clock further behind than this (the server stalled and caught up) jumps forward instead.
constexpr double kResyncBuffers = 4;
}  // namespace

AudioClock::AudioClock(int frequency, int bufferFrames, int latencyFrames)
    : rate_(std::max(frequency, 1)),
      bufferFrames_(std::max(bufferFrames, 1)),
      latencyFrames_(std::max(latencyFrames, 0)),
      last_(-latencyFrames_) {}

void AudioClock::OnRequest(double time, std::int64_t rendered) {
    // Where the device's own timing puts the listener: the latency behind what it has been given.
    const double seen = static_cast<double>(rendered) - latencyFrames_;
    if (!started_) {
        started_ = true;
        anchorTime_ = time;
        anchorFrame_ = std::max(seen, last_);
        slope_ = rate_;
        last_ = anchorFrame_;
        return;
    }
    // Start from what readers see now, so that the clock goes on without a jump.
    const double now = HeardFrame(time, rendered);
    double error = seen - now;
    anchorTime_ = std::max(time, anchorTime_);
    anchorFrame_ = now;
    if (error > kResyncBuffers * bufferFrames_) {
        anchorFrame_ = seen;
        last_ = seen;
        error = 0;
    }
    const double steer = kSteerBuffers * bufferFrames_ / rate_;
    slope_ = std::clamp(rate_ + error / steer, 0.5 * rate_, 2 * rate_);
}

double AudioClock::HeardFrame(double time, std::int64_t rendered) const {
    if (!started_) return last_;
    const double frame = anchorFrame_ + (time - anchorTime_) * slope_;
    last_ = std::max(last_, std::min(frame, static_cast<double>(rendered)));
    return last_;
}

}  // namespace engine
