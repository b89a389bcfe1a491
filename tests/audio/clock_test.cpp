// The song clock on a device that the sound server pulls on its own schedule, driven by scripted
// request times: late, early and missing requests, seeks and resumes between them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_clock.h"
#include "engine/audio/audio_device_callback.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace {

using namespace engine;

constexpr int kRate = 48000;
constexpr int kBuffer = 512;
constexpr double kPeriod = static_cast<double>(kBuffer) / kRate;
constexpr double kFrameTime = 1.0 / 120.0;
constexpr double kMs = 1e-3;

/// A device that renders when the script says the server asks, on the script's clock.
class ScriptedDevice final : public CallbackAudioDevice {
public:
    explicit ScriptedDevice(const double& now)
        : CallbackAudioDevice(kRate, 2, kBuffer, [&now] { return now; }), block_(2 * kBuffer) {}
    const char* Kind() const override { return "scripted"; }
    void Request() { RenderRequest(block_); }
    double Heard() const { return HeardFrame(); }

private:
    std::vector<float> block_;
};

/// Request times every period from 0 to `until`, with some moved by the given seconds.
std::vector<double> Requests(double until, const std::map<int, double>& moved = {}) {
    std::vector<double> times;
    for (int k = 0; k * kPeriod < until; ++k) {
        const auto it = moved.find(k);
        times.push_back(k * kPeriod + (it == moved.end() ? 0.0 : it->second));
    }
    std::sort(times.begin(), times.end());
    return times;
}

struct Reading {
    double time;
    double position;
    bool playing;
};

/// One song on the scripted device: requests, readings at 120 Hz and actions on the script's
/// clock, in time order (a request before a reading at the same time).
class ScriptedRun {
public:
    explicit ScriptedRun(int seconds = 30) {
        source = GameObject::Create("Song")->AddComponent<AudioSource>();
        source->SetPlayOnStart(false);
        source->SetClip(AudioClip::FromSamples(
            "song", 1, kRate, std::vector<float>(static_cast<std::size_t>(kRate * seconds), 0.0f)));
    }

    /// Runs to `until`; `actions` (time, what) run at their times; readings start at `from`.
    std::vector<Reading> Run(const std::vector<double>& requests,
                             std::vector<std::pair<double, std::function<void()>>> actions, double from,
                             double until) {
        std::vector<Reading> readings;
        std::size_t r = 0;
        std::size_t a = 0;
        std::sort(actions.begin(), actions.end(),
                  [](const auto& x, const auto& y) { return x.first < y.first; });
        for (double t = from; t < until; t += kFrameTime) {
            for (;;) {
                const double nextRequest = r < requests.size() ? requests[r] : 1e9;
                const double nextAction = a < actions.size() ? actions[a].first : 1e9;
                if (std::min(nextRequest, nextAction) > t) break;
                if (nextRequest <= nextAction) {
                    now = nextRequest;
                    device->Request();
                    ++r;
                } else {
                    now = nextAction;
                    actions[a++].second();
                }
                EXPECT_LE(device->Heard(), static_cast<double>(device->GetMixer().FramesRendered()))
                    << "the listener is never past what was rendered, at " << now;
            }
            now = t;
            readings.push_back({t, source->Position(), source->IsPlaying()});
            EXPECT_LE(device->Heard(), static_cast<double>(device->GetMixer().FramesRendered())) << t;
        }
        return readings;
    }

    double now = 0;
    Engine engine{EngineOptions{.simulatedClock = true, .frameTime = kFrameTime}};
    ScriptedDevice* device = engine.AddSubsystem(std::make_unique<ScriptedDevice>(now));
    AudioSource* source = nullptr;
};

/// Every step of `readings` from `first` on is the frame time within `tolerance`, and none goes back.
void ExpectSteadySteps(const std::vector<Reading>& readings, std::size_t first, double tolerance,
                       const std::string& what) {
    double worst = 0;
    for (std::size_t i = first + 1; i < readings.size(); ++i) {
        const double step = readings[i].position - readings[i - 1].position;
        ASSERT_GE(step, 0) << what << ": backwards at " << readings[i].time;
        worst = std::max(worst, std::fabs(step - (readings[i].time - readings[i - 1].time)));
    }
    EXPECT_LE(worst, tolerance) << what << ": worst step off the frame time by " << worst / kMs << " ms";
}

TEST(SongClock, StepsStayWithTheFrameTimeAcrossLateEarlyAndMissingRequests) {
    struct Case {
        const char* what;
        std::map<int, double> moved;  // request index -> seconds late (negative: early)
        double tolerance;
    };
    const Case cases[] = {
        {"on schedule", {}, 0.05 * kMs},
        {"one request 5 ms late", {{60, 5 * kMs}}, 1 * kMs},
        {"one request 3 ms early", {{60, -3 * kMs}}, 1 * kMs},
        {"late and early requests in turn",
         {{50, 4 * kMs}, {51, -2 * kMs}, {70, 5 * kMs}, {71, 5 * kMs}},
         1 * kMs},
        {"a missing request, made up with the next", {{60, kPeriod}}, 1 * kMs},
    };
    for (const Case& c : cases) {
        ScriptedRun run;
        const auto readings = run.Run(Requests(2.0, c.moved), {{0.1, [&] { run.source->Play(); }}}, 0.3, 1.9);
        ExpectSteadySteps(readings, 0, c.tolerance, c.what);
    }
}

TEST(SongClock, AStalledServerHoldsTheClockAtWhatWasRenderedAndItGoesOnAfterwards) {
    ScriptedRun run;
    // Requests 60..69 come 80 ms late, all at once.
    std::map<int, double> stalled;
    for (int k = 60; k < 70; ++k) stalled[k] = 0.08 - (k - 60) * kPeriod;
    const auto readings = run.Run(Requests(2.0, stalled), {{0.1, [&] { run.source->Play(); }}}, 0.3, 1.9);
    for (std::size_t i = 1; i < readings.size(); ++i)
        ASSERT_GE(readings[i].position, readings[i - 1].position) << "backwards at " << readings[i].time;
    // Well after the stall the clock runs steadily again.
    ExpectSteadySteps(readings, readings.size() - 60, 0.05 * kMs, "after the stall");
}

TEST(SongClock, AfterASeekOrAResumeItGoesOnFromTheWrittenPlaceAtOnce) {
    struct Case {
        const char* what;
        double phase;                 // where between two requests the write falls, in periods
        std::map<int, double> moved;  // around the write (at request 95)
        bool resume;                  // pause before the write and resume with it
    };
    const Case cases[] = {
        {"seek just after a request", 0.1, {}, false},
        {"seek halfway", 0.5, {}, false},
        {"seek just before a request", 0.9, {}, false},
        {"seek, then a request 5 ms late", 0.5, {{96, 5 * kMs}}, false},
        {"seek, then a missing request", 0.3, {{96, kPeriod}}, false},
        {"resume just after a request", 0.1, {}, true},
        {"resume just before a request", 0.95, {}, true},
        {"resume, then a request 5 ms late", 0.6, {{96, 5 * kMs}}, true},
    };
    for (const Case& c : cases) {
        ScriptedRun run;
        const double written = (95 + c.phase) * kPeriod;
        double expectedAtWrite = 10.0;
        std::vector<std::pair<double, std::function<void()>>> actions = {{0.1, [&] { run.source->Play(); }}};
        if (c.resume) {
            // Paused 0.2 s earlier at a place that the resume must go on from.
            actions.push_back({written - 0.2, [&] {
                                   run.source->Pause();
                                   expectedAtWrite = run.source->Position();
                               }});
            actions.push_back({written, [&] { run.source->Play(); }});
        } else {
            actions.push_back({written, [&] { run.source->SetPosition(10.0f); }});
        }
        const auto readings = run.Run(Requests(2.0, c.moved), actions, 0.3, 1.6);
        double worst = 0;
        std::size_t first = 0;
        for (std::size_t i = 0; i < readings.size(); ++i) {
            if (c.resume && readings[i].time > written - 0.2 && readings[i].time < written) {
                EXPECT_FLOAT_EQ(readings[i].position, expectedAtWrite) << c.what << ": paused";
            }
            if (readings[i].time < written) continue;
            if (first == 0) first = i;
            worst = std::max(
                worst, std::fabs(readings[i].position - (expectedAtWrite + readings[i].time - written)));
        }
        ASSERT_GT(first, 0u);
        EXPECT_LE(worst, 0.5 * kMs) << c.what << ": off the written place plus the time since by "
                                    << worst / kMs << " ms";
        ExpectSteadySteps(readings, first, 1 * kMs, c.what);
    }
}

TEST(SongClock, TheEndOfAClipIsHeardToItsLastFrame) {
    // The mixer finishes the clip a buffer or two before the listener hears its end.
    ScriptedRun run(1);
    const auto readings = run.Run(Requests(1.6), {{0.1, [&] { run.source->Play(); }}}, 0.3, 1.5);
    double lastPlaying = 0;
    for (std::size_t i = 1; i < readings.size(); ++i) {
        if (!readings[i].playing) continue;
        ASSERT_TRUE(readings[i - 1].playing) << "it plays on once stopped, at " << readings[i].time;
        ASSERT_GE(readings[i].position, readings[i - 1].position) << readings[i].time;
        lastPlaying = readings[i].position;
    }
    EXPECT_GT(lastPlaying, 1.0 - kFrameTime) << "the last reading while playing is within a frame of the end";
    EXPECT_FALSE(readings.back().playing);
    EXPECT_EQ(readings.back().position, 0.0f) << "a finished clip stands at its start";
}

TEST(AudioClock, BeforeTheFirstRequestNothingIsHeardAndReadingsNeverGoBack) {
    AudioClock clock(kRate, kBuffer, kBuffer);
    EXPECT_DOUBLE_EQ(clock.HeardFrame(5.0, 0), -kBuffer) << "the latency is still to be heard";
    clock.OnRequest(1.0, 0);
    const double heard = clock.HeardFrame(1.0 + kPeriod / 2, kBuffer);
    EXPECT_NEAR(heard, -kBuffer / 2.0, 1e-6);
    EXPECT_DOUBLE_EQ(clock.HeardFrame(0.5, kBuffer), heard) << "an earlier time reads no earlier frame";
    EXPECT_DOUBLE_EQ(clock.HeardFrame(60.0, kBuffer), kBuffer) << "never past what was rendered";
}

}  // namespace
