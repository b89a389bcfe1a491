// zorvat-tool audio clock: the song clock on the real device, read at 120 Hz as a run reads it.
#include "tools/zorvat-tool/audio_clock.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <thread>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace zorvat::tool {
namespace {

using Clock = std::chrono::steady_clock;

constexpr double kFrameTime = 1.0 / 120.0;
// Steps in the first moments after the start are left out.
constexpr double kWarmUp = 0.25;
constexpr double kPause = 0.25;
// How long after a seek or a resume the clock is compared with where it should be.
constexpr double kAfterWrite = 0.5;

// Waits until the device has rendered `seconds` of sound; false after `timeout`. A sound server
// may ask for one block, then wait a second or more before it settles into its pace.
bool WaitUntilRunning(engine::AudioDevice& device, double seconds, double timeout) {
    const auto until = Clock::now() + std::chrono::duration<double>(timeout);
    const auto wanted = static_cast<std::int64_t>(seconds * device.Frequency());
    for (;;) {
        {
            engine::AudioDevice::Lock lock(device);
            if (device.GetMixer().FramesRendered() >= wanted) return true;
        }
        if (Clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

double Seconds(Clock::time_point t, Clock::time_point origin) {
    return std::chrono::duration<double>(t - origin).count();
}

struct Reading {
    double time;      // wall clock, seconds since the start
    double position;  // song clock, seconds
    int segment;      // readings between the same two writes share a segment
    bool held;        // read while paused
};

// How far the song clock is from `from` + the time since `at` (at `pace` song seconds per
// second), first and at worst over a while before the next write.
struct WriteOffset {
    double first = 0;
    double worst = 0;
};

WriteOffset OffsetAfter(const std::vector<Reading>& readings, double at, double from, double pace) {
    WriteOffset offset;
    bool seen = false;
    int segment = -1;
    for (const Reading& r : readings) {
        if (r.time < at || r.time > at + kAfterWrite) continue;
        if (segment < 0) segment = r.segment;
        if (r.segment != segment) break;
        const double off = r.position - (from + (r.time - at) * pace);
        if (!seen) offset.first = off;
        seen = true;
        if (std::fabs(off) > std::fabs(offset.worst)) offset.worst = off;
    }
    return offset;
}

struct Summary {
    double mean = 0, deviation = 0, min = 0, max = 0;
};

Summary Summarise(const std::vector<double>& values) {
    Summary s;
    if (values.empty()) return s;
    double sum = 0;
    for (double v : values) sum += v;
    s.mean = sum / static_cast<double>(values.size());
    double squares = 0;
    for (double v : values) squares += (v - s.mean) * (v - s.mean);
    s.deviation = std::sqrt(squares / static_cast<double>(values.size()));
    const auto [lo, hi] = std::minmax_element(values.begin(), values.end());
    s.min = *lo;
    s.max = *hi;
    return s;
}

void PrintSummary(const char* what, const Summary& s) {
    std::printf("%s: mean %.4f ms, deviation %.4f ms, min %.4f ms, max %.4f ms\n", what, s.mean * 1e3,
                s.deviation * 1e3, s.min * 1e3, s.max * 1e3);
}

void PrintOffset(const char* what, const WriteOffset& wall, const WriteOffset& device) {
    std::printf(
        "%s: first reading %+.4f ms, worst in %.1f s %+.4f ms (at the device's pace %+.4f ms, %+.4f ms)\n",
        what, wall.first * 1e3, kAfterWrite, wall.worst * 1e3, device.first * 1e3, device.worst * 1e3);
}

}  // namespace

int MeasureClock(const std::shared_ptr<engine::AudioClip>& clip, double seconds, double seek) {
    engine::Engine engine;
    engine::AudioDevice* device = engine.AddSubsystem(engine::OpenAudioDevice(true));
    std::printf("device: %s (%s), %d Hz, %d frames per buffer\n", device->Kind(), device->Driver(),
                device->Frequency(), device->BufferFrames());
    auto* source = engine::GameObject::Create("Clock")->AddComponent<engine::AudioSource>();
    source->SetPlayOnStart(false);
    source->SetClip(clip);
    if (!WaitUntilRunning(*device, 0.5, 10)) {
        std::fprintf(stderr, "zorvat-tool audio clock: the device rendered less than 0.5 s in 10 s\n");
        return 1;
    }

    const double seekAt = 0.4 * seconds;
    const double pauseAt = 0.7 * seconds;
    const double resumeAt = pauseAt + kPause;
    std::vector<Reading> readings;
    readings.reserve(static_cast<std::size_t>(seconds / kFrameTime) + 8);
    double seekWritten = 0, resumeWritten = 0, pausedAt = 0;
    int segment = 0;
    bool sought = false, paused = false, resumed = false;

    const Clock::time_point origin = Clock::now();
    source->Play();
    if (!source->IsPlaying()) return 1;
    // A write is timed at the middle of its call, halfway between two readings.
    auto write = [&](auto&& call) {
        const Clock::time_point before = Clock::now();
        call();
        return (Seconds(before, origin) + Seconds(Clock::now(), origin)) / 2;
    };
    for (int tick = 1;; ++tick) {
        const double due = tick * kFrameTime;
        if (due > seconds) break;
        if (!sought && due - kFrameTime / 2 >= seekAt) {
            std::this_thread::sleep_until(origin + std::chrono::duration<double>(due - kFrameTime / 2));
            seekWritten = write([&] { source->SetPosition(static_cast<float>(seek)); });
            sought = true;
            ++segment;
        }
        if (!paused && due - kFrameTime / 2 >= pauseAt) {
            std::this_thread::sleep_until(origin + std::chrono::duration<double>(due - kFrameTime / 2));
            write([&] { source->Pause(); });
            pausedAt = source->Position();
            paused = true;
            ++segment;
        }
        if (!resumed && due - kFrameTime / 2 >= resumeAt) {
            std::this_thread::sleep_until(origin + std::chrono::duration<double>(due - kFrameTime / 2));
            resumeWritten = write([&] { source->Play(); });
            resumed = true;
            ++segment;
        }
        std::this_thread::sleep_until(origin + std::chrono::duration<double>(due));
        engine.RunFrame();
        const double now = Seconds(Clock::now(), origin);
        const bool held = paused && !resumed;
        readings.push_back({now, source->Position(), segment, held});
        if (!held && !source->IsPlaying()) {
            std::printf("the clip ended after %.2f s\n", now);
            break;
        }
    }

    std::vector<double> steps, errors;
    steps.reserve(readings.size());
    errors.reserve(readings.size());
    int backward = 0, over05 = 0, over2 = 0;
    double playedSong = 0, playedWall = 0;
    for (std::size_t i = 1; i < readings.size(); ++i) {
        const Reading& a = readings[i - 1];
        const Reading& b = readings[i];
        if (a.segment != b.segment || a.time < kWarmUp || b.held) continue;
        const double step = b.position - a.position;
        const double error = step - (b.time - a.time);
        steps.push_back(step);
        errors.push_back(error);
        backward += step < 0;
        over05 += std::fabs(error) > 0.5e-3;
        over2 += std::fabs(error) > 2e-3;
        playedSong += step;
        playedWall += b.time - a.time;
    }
    const double count = std::max<double>(1, static_cast<double>(steps.size()));
    std::printf("readings: %zu at 120 Hz over %.1f s; %zu steps while playing\n", readings.size(),
                readings.empty() ? 0.0 : readings.back().time, steps.size());
    PrintSummary("step", Summarise(steps));
    PrintSummary("step less the frame time", Summarise(errors));
    std::printf("backward steps: %d\n", backward);
    std::printf("steps off the frame time by more than 0.5 ms: %d (%.2f %%)\n", over05,
                100.0 * over05 / count);
    std::printf("steps off the frame time by more than 2 ms: %d (%.2f %%)\n", over2, 100.0 * over2 / count);
    std::printf("drift against the wall clock: %+.3f ms over %.1f s (%+.1f ppm)\n",
                (playedSong - playedWall) * 1e3, playedWall,
                playedWall > 0 ? (playedSong - playedWall) / playedWall * 1e6 : 0.0);
    // The device may play a little faster or slower than the wall clock; its pace is the drift.
    const double pace = playedWall > 0 ? playedSong / playedWall : 1;
    if (sought)
        PrintOffset("after the seek", OffsetAfter(readings, seekWritten, seek, 1),
                    OffsetAfter(readings, seekWritten, seek, pace));
    if (resumed)
        PrintOffset("after the resume", OffsetAfter(readings, resumeWritten, pausedAt, 1),
                    OffsetAfter(readings, resumeWritten, pausedAt, pace));
    return 0;
}

}  // namespace zorvat::tool
