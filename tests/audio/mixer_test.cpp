// The mixer alone: gains, resampling, and the clock readers see between two renders.
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/mixer.h"

namespace {

using namespace engine;

struct MixerFixture {
    // Sample i reads i / 1000, so an output value tells which clip position it was read from.
    std::vector<float> ramp = [] {
        std::vector<float> r(1000);
        for (int i = 0; i < 1000; ++i) r[static_cast<std::size_t>(i)] = static_cast<float>(i) / 1000.0f;
        return r;
    }();
    // Output at 1000 Hz, stereo, four voices. At this rate a clip of 1000 Hz and pitch 1 moves one
    // sample per output frame, which keeps the expected values below easy to work out.
    Mixer mixer{1000, 2, 4};
    int Add(float pitch, float volume, int frequency = 1000) {
        const int id = mixer.AllocateVoice();
        Voice& v = mixer.GetVoice(id);
        // The voice gets a bare pointer into ramp, so the vector must not be resized or moved
        // while the mixer may render.
        v.data = ramp.data();
        v.frames = 1000;
        v.frequency = frequency;
        v.pitch = pitch;
        v.volume = volume;
        v.playing = true;
        return id;
    }
};

TEST(Mixer, VolumesAddAndPitchResamples) {
    MixerFixture f;
    f.Add(1.0f, 0.5f);
    f.Add(2.0f, 1.0f);
    f.mixer.SetMasterVolume(0.5f);
    std::vector<float> out(2 * 8);
    f.mixer.Render(out);
    for (int i = 0; i < 8; ++i) {
        // For i = 4 the first voice gives 0.5 * 0.004 and the second, at double pitch, reads
        // sample 8 for 0.008; the sum 0.010 is halved by the master volume to 0.005.
        const float expected = 0.5f * (0.5f * i / 1000.0f + (2.0f * i) / 1000.0f);
        EXPECT_NEAR(out[static_cast<std::size_t>(2 * i)], expected, 1e-6) << i;
        EXPECT_NEAR(out[static_cast<std::size_t>(2 * i + 1)], expected, 1e-6) << i;
    }
}

TEST(Mixer, InterpolatesBetweenSamplesOfASlowerClip) {
    MixerFixture f;
    f.Add(1.0f, 1.0f, 500);  // half the output rate: every other output frame falls between samples
    std::vector<float> out(2 * 4);
    f.mixer.Render(out);
    // Index 2 is the left channel of output frame 1, which falls at clip position 0.5, midway
    // between 0 and 0.001. Frame 2 lands on sample 1 exactly, and four frames leave the voice at
    // position 2.
    EXPECT_NEAR(out[2], 0.0005f, 1e-7);
    EXPECT_NEAR(out[4], 0.001f, 1e-7);
    EXPECT_DOUBLE_EQ(f.mixer.GetVoice(0).position, 2.0);
}

TEST(Mixer, ClockFollowsTheListenerAndNeverRunsAhead) {
    MixerFixture f;
    const int id = f.Add(1.5f, 1.0f);
    std::vector<float> out(2 * 100);
    double last = -1;
    for (int block = 0; block < 5; ++block) {
        f.mixer.Render(out);
        const double rendered = f.mixer.GetVoice(id).position;
        const double end = static_cast<double>(f.mixer.FramesRendered());
        // The offsets go from the start of the newest block to 30 frames past its end, where the
        // clock must hold at the rendered position. Since last is carried over from block to
        // block, the first reading of a block is also checked against the final one of the block
        // before.
        for (double behind : {100.0, 75.0, 50.0, 25.0, 0.0, -30.0}) {
            const double p = f.mixer.PositionAt(id, end - behind);
            EXPECT_GE(p, last) << "block " << block << " behind " << behind;
            EXPECT_LE(p, rendered);
            last = p;
        }
        // 50 device frames at pitch 1.5 are 75 clip samples.
        EXPECT_DOUBLE_EQ(f.mixer.PositionAt(id, end - 50), rendered - 75.0) << "half of 150 frames";
    }
    EXPECT_EQ(f.mixer.FramesRendered(), 500);
}

TEST(Mixer, AMovedOrStartedVoiceGoesOnWithTheListenerAndIsHeardThere) {
    struct Case {
        const char* what;
        double heardAtWrite;  // the listener's device frame when the voice is moved
        double heardLater;
    };
    for (const Case c : {Case{"at the rendered end", 200, 200}, Case{"a block behind", 100, 160},
                         Case{"half a block behind", 150, 180}}) {
        MixerFixture f;
        const int id = f.Add(1.0f, 1.0f);
        std::vector<float> out(2 * 100);
        f.mixer.Render(out);
        f.mixer.Render(out);
        // 200 frames are rendered by now, so a listener at 100 or 150 still has old output to hear
        // before the next block begins.
        f.mixer.SetPosition(id, 400, c.heardAtWrite);
        EXPECT_DOUBLE_EQ(f.mixer.PositionAt(id, c.heardAtWrite), 400.0) << c.what;
        EXPECT_DOUBLE_EQ(f.mixer.PositionAt(id, c.heardLater), 400.0 + c.heardLater - c.heardAtWrite)
            << c.what;
        // The next block starts where the clock is when the listener reaches it.
        f.mixer.Render(out);
        // With the listener at 150, the clock runs 50 more frames before the next block starts at
        // 200. That block must therefore open at 450, not 400, and the clock reads 550 at frame
        // 300.
        const double skipped = 200 - c.heardAtWrite;
        EXPECT_NEAR(out[0], (400 + skipped) / 1000.0, 1e-6) << c.what;
        EXPECT_DOUBLE_EQ(f.mixer.PositionAt(id, 300), 500.0 + skipped) << c.what;

        f.mixer.GetVoice(id).playing = false;
        // The start is at 250 although 300 frames are rendered: ten frames later the clock must
        // already read ten past the voice's position, without waiting for another render.
        f.mixer.Start(id, 250);
        EXPECT_DOUBLE_EQ(f.mixer.PositionAt(id, 260), 10 + f.mixer.GetVoice(id).position) << c.what;
    }
}

TEST(Mixer, RunsOutOfVoicesCleanly) {
    MixerFixture f;
    for (int i = 0; i < 4; ++i) EXPECT_GE(f.mixer.AllocateVoice(), 0);
    EXPECT_EQ(f.mixer.AllocateVoice(), -1);
    f.mixer.FreeVoice(2);
    // The other three voices are still taken, so the freed one is the only one that can come back.
    EXPECT_EQ(f.mixer.AllocateVoice(), 2);
}

}  // namespace
