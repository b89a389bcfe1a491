#include "engine/core/time.h"

namespace engine {

namespace {
// A hitch longer than this counts as this much game time, so that a stall does not launch
// a storm of physics steps.
constexpr double kMaximumDeltaTime = 1.0 / 3.0;
}  // namespace

void Time::Reset(float fixedDeltaTime) {
    time_ = unscaledTime_ = 0;
    deltaTime_ = unscaledDeltaTime_ = 0;
    realtime_ = 0;
    fixedDeltaTime_ = fixedDeltaTime;
    timeScale_ = 1;
    frameCount_ = 0;
}

void Time::Advance(double realSeconds) {
    realtime_ += realSeconds;
    const float dt = static_cast<float>(realSeconds < kMaximumDeltaTime ? realSeconds : kMaximumDeltaTime);
    unscaledDeltaTime_ = dt;
    unscaledTime_ += dt;
    deltaTime_ = dt * timeScale_;
    time_ += deltaTime_;
    ++frameCount_;
}

}  // namespace engine
