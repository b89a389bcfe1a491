#pragma once

#include <cstdint>

namespace engine {

/// Where the listener stands in a device's stream of frames, told from the times at which the
/// sound server asks for blocks. Between two requests it runs at the device's rate; each request
/// steers it smoothly towards where the device's own timing puts the listener, so that a late or
/// early request moves it by a small part of its lateness. It never goes back and never passes
/// what was rendered. Pure: the caller brings the times.
class AudioClock {
public:
    /// A device of `frequency` frames per second, asked for `bufferFrames` at a time, that holds
    /// `latencyFrames` ahead of the listener whenever it asks.
    AudioClock(int frequency, int bufferFrames, int latencyFrames);

    /// The server asks at `time` (seconds) for the block after the first `rendered` frames.
    void OnRequest(double time, std::int64_t rendered);
    /// The frame heard at `time` (fractional; negative before the first block is heard), with
    /// `rendered` frames rendered so far. Readings do not go back, even if `time` does.
    double HeardFrame(double time, std::int64_t rendered) const;

private:
    double rate_;
    double bufferFrames_;
    double latencyFrames_;
    bool started_ = false;
    // The clock is the line through (anchorTime_, anchorFrame_) with slope_ frames per second.
    double anchorTime_ = 0;
    double anchorFrame_ = 0;
    double slope_ = 0;
    mutable double last_;
};

}  // namespace engine
