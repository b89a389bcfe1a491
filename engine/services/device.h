#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// Device and application services: vibration, opening an address, quitting, the target
/// frame rate and keeping the screen awake.
class Device {
public:
    /// Vibrates for `milliseconds`: a game controller's rumble when one can, otherwise the
    /// request is recorded and logged at information level.
    static void Vibrate(std::int64_t milliseconds);
    /// Every vibration requested since the last ClearRecords, in milliseconds.
    static const std::vector<std::int64_t>& Vibrations() { return vibrations_; }

    /// Opens an address in the browser. In headless runs it is only recorded and logged.
    static void OpenURL(const std::string& address);
    static const std::vector<std::string>& OpenedURLs() { return urls_; }

    /// Ends the game after the current frame.
    static void Quit();

    /// Frames per second the frame limiter holds the loop to; 0 or less: no limit.
    static void SetTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond; }
    static int TargetFrameRate() { return targetFrameRate_; }

    /// Keeps the screen from dimming or sleeping (true) or lets it (false).
    static void SetKeepScreenOn(bool keepOn);
    static bool KeepScreenOn() { return keepScreenOn_; }

    /// Headless runs open nothing outside the program.
    static void SetHeadless(bool headless) { headless_ = headless; }
    static void ClearRecords();

private:
    // Room for the vibrations of many runs, made before any of them.
    static inline std::vector<std::int64_t> vibrations_ = [] {
        std::vector<std::int64_t> records;
        records.reserve(1024);
        return records;
    }();
    static inline std::vector<std::string> urls_;
    static inline int targetFrameRate_ = -1;
    static inline bool keepScreenOn_ = false;
    static inline bool headless_ = false;
};

}  // namespace engine
