// Opening the devices: SDL's (its dummy driver here) with the small buffer, and the fallback to
// the virtual device when no sound card answers.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace {

using namespace engine;

// Sets an environment variable for one scope.
class ScopedEnv {
public:
    // The old value is copied into old_ before setenv runs, because the pointer from getenv may go
    // stale once the environment changes.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (old_.empty())
            unsetenv(name_);
        else
            setenv(name_, old_.c_str(), 1);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass string
    // literals, which do.
    const char* name_;
    std::string old_;
};

TEST(AudioDevice, NoSoundCardFallsBackToTheVirtualDevice) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    LogCapture capture;
    Log::SetQuiet(true);
    auto device = OpenAudioDevice(true);
    Log::SetQuiet(false);
    ASSERT_NE(device, nullptr);
    EXPECT_STREQ(device->Kind(), "virtual");
    EXPECT_EQ(AudioDevice::Current(), device.get());
    ASSERT_EQ(capture.CountLevel(LogLevel::Info), 1);
    EXPECT_NE(capture.Entries()[0].message.find("no sound card"), std::string::npos);
}

TEST(AudioDevice, SdlDeviceHasASmallBufferAndAClockThatNeverRunsBack) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    // The engine is declared after driver and so destroyed before it: the variable still reads
    // "dummy" while the engine shuts down.
    Engine engine;
    Log::SetQuiet(true);
    AudioDevice* device = engine.AddSubsystem(OpenAudioDevice(true));
    Log::SetQuiet(false);
    ASSERT_STREQ(device->Kind(), "sdl");
    EXPECT_EQ(device->Frequency(), 48000);
    EXPECT_EQ(device->BufferFrames(), 512);

    auto* source = GameObject::Create("S")->AddComponent<AudioSource>();
    // Four seconds of silence outlast the two-second limit below, so the clip can't end and send
    // the position back to 0 in mid-check.
    source->SetClip(AudioClip::FromSamples("tone", 1, 48000, std::vector<float>(48000 * 4, 0.0f)));
    source->Play();
    ASSERT_TRUE(source->IsPlaying());
    double last = 0;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    // 0.05 s is 2400 frames, more than four buffers of 512, so the clock has to cross several
    // renders. The time limit ends the loop if the device stalls, and the check after it then
    // fails instead of the test hanging.
    while (last < 0.05 && std::chrono::steady_clock::now() < until) {
        const double now = source->Position();
        ASSERT_GE(now, last);
        last = now;
        std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    EXPECT_GE(last, 0.05) << "the device's thread mixes the source";
}

}  // namespace
