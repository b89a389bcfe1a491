/*
 * Paces the loop against a running deadline on the steady clock, sleeping when a frame ends before
 * it.
 */
#include "engine/services/frame_limiter.h"

#include <chrono>
#include <thread>

#include "engine/services/device.h"

namespace engine {

void FrameLimiter::EndFrame() {
    const int target = Device::TargetFrameRate();
    const Engine* engine = Engine::Current();
    if (target <= 0 || (engine && engine->Options().simulatedClock)) {
        // Drops the schedule, so that the next limited frame starts a new one.
        deadline_ = -1;
        return;
    }
    using clock = std::chrono::steady_clock;
    const double now = std::chrono::duration<double>(clock::now().time_since_epoch()).count();
    const double period = 1.0 / target;
    if (deadline_ < 0 || now > deadline_ + period) {
        // First frame, or far behind: start the schedule afresh instead of racing to catch up.
        deadline_ = now + period;
        return;
    }
    if (now < deadline_) {
        std::this_thread::sleep_for(std::chrono::duration<double>(deadline_ - now));
        waited_ += deadline_ - now;
    }
    // Counted from the old deadline, so that oversleeping does not add up: at 50 frames per second
    // 10.00 becomes 10.02 even after waking at 10.003.
    deadline_ += period;
}

}  // namespace engine
