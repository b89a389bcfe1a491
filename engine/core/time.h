#pragma once

#include <cstdint>

namespace engine {

/// The engine's clocks, advanced once per frame by the engine.
class Time {
public:
    /// Game time in seconds since start; scaled by TimeScale.
    static float time() { return static_cast<float>(time_); }
    /// Game time at full precision, for schedulers.
    static double timeAsDouble() { return time_; }
    /// Game time of the last frame.
    static float deltaTime() { return deltaTime_; }
    /// Game time without the time scale.
    static float unscaledTime() { return static_cast<float>(unscaledTime_); }
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    /// Real time since start; on the simulated clock it advances by the simulated frame time.
    static double realtimeSinceStartup() { return realtime_; }
    /// Length of one physics step.
    static float fixedDeltaTime() { return fixedDeltaTime_; }
    /// Frames begun since start.
    static std::int64_t frameCount() { return frameCount_; }
    static float timeScale() { return timeScale_; }
    static void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }

private:
    friend class Engine;
    static void Reset(float fixedDeltaTime);
    /// Called by the engine at the start of a frame with the real seconds that passed.
    static void Advance(double realSeconds);
    /// Inside physics steps deltaTime reads as the fixed step, as behaviours expect.
    static void SetDeltaTime(float dt) { deltaTime_ = dt; }

    static inline double time_ = 0, unscaledTime_ = 0;
    static inline float deltaTime_ = 0, unscaledDeltaTime_ = 0;
    static inline double realtime_ = 0;
    static inline float fixedDeltaTime_ = 1.0f / 120.0f, timeScale_ = 1;
    static inline std::int64_t frameCount_ = 0;
};

}  // namespace engine
