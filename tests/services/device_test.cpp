// Device services in a headless run: vibration without a controller, addresses, quitting.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input_system.h"
#include "engine/services/device.h"
#include "engine/services/frame_limiter.h"

namespace {

using namespace engine;

// Calls the static Device services and reads back what they recorded, logged or changed in the
// engine. The records and the target frame rate are static and outlast a test, so the records are
// cleared first and the rate is reset at the end. Quit takes no engine argument, yet reaches the
// one alive in the test.
TEST(Device, VibrationWithoutControllerIsRecordedAndLogged) {
    Device::ClearRecords();
    Engine engine{EngineOptions{.simulatedClock = true}};
    engine.AddSubsystem(std::make_unique<InputSystem>(true));
    // Has to be in place before the calls whose log line it is to hold.
    LogCapture capture;
    Device::Vibrate(200);
    Device::Vibrate(50);
    EXPECT_EQ(Device::Vibrations(), (std::vector<std::int64_t>{200, 50}));
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "Vibrate 200 ms"));
}

TEST(Device, HeadlessAddressesAreOnlyRecorded) {
    Device::ClearRecords();
    Device::SetHeadless(true);
    Device::OpenURL("https://example.org/zorvat");
    EXPECT_EQ(Device::OpenedURLs(), std::vector<std::string>{"https://example.org/zorvat"});
}

TEST(Device, QuitEndsTheFrameLoop) {
    Engine engine{EngineOptions{.simulatedClock = true}};
    EXPECT_FALSE(engine.QuitRequested());
    Device::Quit();
    EXPECT_TRUE(engine.QuitRequested());
}

TEST(Device, LimiterWaitsOnlyOnTheRealClock) {
    // At 1000 frames a second each frame has one millisecond. The blocks below end the first
    // engine before the second begins.
    Device::SetTargetFrameRate(1000);
    {
        Engine engine{EngineOptions{.simulatedClock = true}};
        auto* limiter = engine.AddSubsystem(std::make_unique<FrameLimiter>());
        for (int i = 0; i < 5; ++i) engine.RunFrame();
        EXPECT_EQ(limiter->WaitedSeconds(), 0);
    }
    {
        Engine engine{EngineOptions{.simulatedClock = false}};
        auto* limiter = engine.AddSubsystem(std::make_unique<FrameLimiter>());
        for (int i = 0; i < 5; ++i) engine.RunFrame();
        EXPECT_GT(limiter->WaitedSeconds(), 0);  // empty frames finish well within a millisecond
    }
    Device::SetTargetFrameRate(-1);
}

}  // namespace
