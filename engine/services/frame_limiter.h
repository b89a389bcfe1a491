#pragma once

#include "engine/core/engine.h"

namespace engine {

/// Holds the real-clock frame loop to Device::TargetFrameRate(): at the end of a frame that
/// finished early it waits for the rest of the frame's time. Vsync that already paces the
/// loop leaves it nothing to wait for.
class FrameLimiter final : public Subsystem {
public:
    void EndFrame() override;
    /// Seconds waited in total, for diagnostics.
    double WaitedSeconds() const { return waited_; }

private:
    double deadline_ = -1;
    double waited_ = 0;
};

}  // namespace engine
