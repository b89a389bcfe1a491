// Audio sources on the virtual device: the clock in seconds and samples, writes while playing,
// pause, loop, end of clip, and holding a clip's samples.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device_virtual.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/wav_writer.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace {

using namespace engine;

/// A mono clip whose sample i reads i / frames, so that output tells where it was read.
std::shared_ptr<AudioClip> Ramp(int frequency, double seconds) {
    const int frames = static_cast<int>(frequency * seconds);
    std::vector<float> samples(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) samples[static_cast<std::size_t>(i)] = static_cast<float>(i) / frames;
    return AudioClip::FromSamples("ramp", 1, frequency, std::move(samples));
}

class AudioSourceTest : public ::testing::Test {
protected:
    AudioSource* MakeSource(std::shared_ptr<AudioClip> clip) {
        auto* source = GameObject::Create("Source")->AddComponent<AudioSource>();
        // Turned off before the clip is set, so that playback begins only where a test calls Play.
        source->SetPlayOnStart(false);
        source->SetClip(std::move(clip));
        return source;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.RunFrame();
    }

    // Must stay declared before device, whose initializer adds the device to this engine. Each
    // simulated frame of 1/60 s renders 800 device frames at 48000 Hz; tests that need an exact
    // count call AdvanceFrames instead.
    Engine engine{EngineOptions{.simulatedClock = true, .frameTime = 1.0 / 60.0}};
    VirtualAudioDevice* device = engine.AddSubsystem(std::make_unique<VirtualAudioDevice>(48000, 2));
};

TEST_F(AudioSourceTest, SecondsAndSamplesAgreeAcrossFrequenciesAndPitches) {
    struct Case {
        int frequency;
        float pitch;
    };
    for (const Case c : {Case{48000, 1.0f}, Case{44100, 1.0f}, Case{22050, 1.0f}, Case{44100, 0.5f},
                         Case{48000, 1.5f}, Case{8000, 2.0f}}) {
        AudioSource* source = MakeSource(Ramp(c.frequency, 10));
        source->SetPitch(c.pitch);
        source->Play();
        // One device serves all the cases and its count keeps growing, so each case measures from
        // its own start.
        const std::int64_t before = device->FramesRendered();
        Frames(90);
        const double rendered = static_cast<double>(device->FramesRendered() - before);
        // 90 frames render 72000 device frames; for 44100 Hz at pitch 0.5 that makes 72000 * 0.5 *
        // 44100 / 48000 = 33075 samples, or 0.75 s. Even pitch 2 uses up only 3 s of the 10 s
        // clip, so no case reaches its end.
        const double expected = rendered * c.pitch * c.frequency / 48000.0;
        EXPECT_NEAR(static_cast<double>(source->PositionSamples()), expected, 1.0)
            << c.frequency << " " << c.pitch;
        EXPECT_NEAR(source->Position(), expected / c.frequency, 1e-4) << c.frequency << " " << c.pitch;
        EXPECT_NEAR(source->Position() * c.frequency, static_cast<double>(source->PositionSamples()), 1.0);
        EXPECT_NEAR(source->Position(), 1.5 * c.pitch, 1e-3) << "90 frames at 60 Hz are 1.5 s";
        Destroy(source->GetGameObject());
    }
}

TEST_F(AudioSourceTest, WriteWhilePlayingIsHeardFromTheNewPlace) {
    AudioSource* source = MakeSource(Ramp(48000, 4));
    source->Play();
    Frames(60);
    EXPECT_NEAR(source->Position(), 1.0, 1e-3);
    source->SetPosition(3.0f);
    // Checked before anything more is rendered: a write shows in the position at once.
    EXPECT_FLOAT_EQ(source->Position(), 3.0f);
    EXPECT_TRUE(source->IsPlaying());

    std::vector<float> heard;
    // Set only after the write, so the first samples collected come from the new position and not
    // from the second already played.
    device->SetSink(
        [&](std::span<const float> block) { heard.insert(heard.end(), block.begin(), block.end()); });
    device->AdvanceFrames(4);
    // Four frames of two interleaved channels.
    ASSERT_EQ(heard.size(), 8u);
    EXPECT_NEAR(heard[0], 0.75f, 1e-4) << "the ramp at 3 s of 4";
    EXPECT_NEAR(heard[1], heard[0], 1e-6) << "mono goes to both channels";
    EXPECT_EQ(source->PositionSamples(), 3 * 48000 + 4);

    source->SetPositionSamples(1000);
    EXPECT_EQ(source->PositionSamples(), 1000);
    // 24000 frames at the clip's own rate and pitch 1 add 24000 samples to the 1000 just written.
    device->AdvanceFrames(24000);
    EXPECT_EQ(source->PositionSamples(), 25000);
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndPlayGoesOn) {
    AudioSource* source = MakeSource(Ramp(44100, 4));
    source->Play();
    Frames(30);
    source->Pause();
    const std::int64_t paused = source->PositionSamples();
    EXPECT_FALSE(source->IsPlaying());
    float loudest = 0;
    // Keeps the loudest sample of either sign, so a single audible sample during the pause would
    // fail the check below.
    device->SetSink([&](std::span<const float> block) {
        for (float s : block) loudest = std::max(loudest, std::fabs(s));
    });
    Frames(30);
    EXPECT_EQ(source->PositionSamples(), paused);
    EXPECT_EQ(loudest, 0.0f) << "a paused source is silent";
    source->Play();
    Frames(30);
    // 30 frames before the pause and 30 after it make one second; the 30 spent paused must not
    // count.
    EXPECT_NEAR(source->Position(), 1.0, 1e-3);
    source->Stop();
    EXPECT_EQ(source->PositionSamples(), 0);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, LoopWrapsAndAClipThatEndsStopsAtItsStart) {
    AudioSource* looping = MakeSource(Ramp(48000, 0.1));
    looping->SetLoop(true);
    looping->Play();
    AudioSource* once = MakeSource(Ramp(48000, 0.1));
    once->Play();
    // The clips hold 4800 samples: the looping one wraps twice and stands at 12000 - 2 * 4800 =
    // 2400, while the other ends within this advance and goes back to 0.
    device->AdvanceFrames(12000);  // 0.25 s
    EXPECT_TRUE(looping->IsPlaying());
    EXPECT_EQ(looping->PositionSamples(), 2400);
    EXPECT_FALSE(once->IsPlaying());
    EXPECT_EQ(once->PositionSamples(), 0);
    once->Play();
    device->AdvanceFrames(480);
    EXPECT_EQ(once->PositionSamples(), 480);

    // Played again straight after the block it ended in, the clock starts from 0, not the end.
    once->Stop();
    // This time the advance is exactly the clip's 4800 samples, so the clip ends on the very last
    // frame rendered and the next Play follows with no block in between.
    once->Play();
    device->AdvanceFrames(4800);
    EXPECT_FALSE(once->IsPlaying());
    once->Play();
    EXPECT_EQ(once->PositionSamples(), 0);
    EXPECT_FLOAT_EQ(once->Position(), 0.0f);
    // From 0 the clock must also move on normally, one sample per frame.
    device->AdvanceFrames(100);
    EXPECT_EQ(once->PositionSamples(), 100);
}

TEST_F(AudioSourceTest, SamplesAreDecodedOnFirstPlayAndFreedWhenNoSourceHoldsThem) {
    const std::string dir = ZORVAT_BINARY_DIR "/test-tmp/audio-source";
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(WriteWav(dir + "/held.wav", 1, 8000, std::vector<float>(8000, 0.5f)));
    auto clip = AudioClip::LoadFile(dir + "/held.wav");
    ASSERT_NE(clip, nullptr);
    AudioSource* a = MakeSource(clip);
    AudioSource* b = MakeSource(clip);
    // Loading the file and giving the clip to two sources must not decode it; only Play does.
    EXPECT_FALSE(clip->IsResident());
    a->SetPosition(0.5f);
    EXPECT_FLOAT_EQ(a->Position(), 0.5f) << "positions work before decoding";
    a->Play();
    b->Play();
    EXPECT_TRUE(clip->IsResident());
    // After this and one frame, b is the only source left that holds the samples, so they must
    // stay.
    Destroy(a->GetGameObject());
    Frames(1);
    EXPECT_TRUE(clip->IsResident());
    // The test's own pointer still keeps the clip object alive: it is the sources' hold, not the
    // number of pointers to the clip, that decides whether the samples stay in memory.
    b->SetClip(nullptr);
    EXPECT_FALSE(clip->IsResident());
}

TEST_F(AudioSourceTest, PlayOnStartAndDisablingStops) {
    // Made by hand because MakeSource turns play on start off. The object is inactive while the
    // clip is set, so activating it is what starts the playback, with no frame run in between.
    auto* source = GameObject::Create("Auto")->AddComponent<AudioSource>();
    GameObject* object = source->GetGameObject();
    object->SetActive(false);
    source->SetClip(Ramp(48000, 2));
    object->SetActive(true);
    EXPECT_TRUE(source->IsPlaying());
    Frames(6);
    object->SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
    // Disabling acts like Stop rather than Pause: the position returns to 0 instead of being held.
    EXPECT_EQ(source->PositionSamples(), 0);
}

TEST(VirtualAudioDevice, SameFramesGiveTheSameSamples) {
    // Each run builds its own engine, device and source and destroys them before returning, so the
    // second cannot pick up state from the first.
    auto run = [] {
        Engine engine{EngineOptions{.simulatedClock = true, .frameTime = 1.0 / 144.0}};
        auto* device = engine.AddSubsystem(std::make_unique<VirtualAudioDevice>());
        std::vector<float> heard;
        device->SetSink(
            [&](std::span<const float> block) { heard.insert(heard.end(), block.begin(), block.end()); });
        auto* source = GameObject::Create("S")->AddComponent<AudioSource>();
        source->SetClip(Ramp(44100, 1));
        source->SetPitch(1.25f);
        // At pitch 1.25 one second of output needs 1.25 s of a 1 s clip, so the comparison also
        // covers a loop wrap.
        source->SetLoop(true);
        std::vector<std::int64_t> positions;
        for (int i = 0; i < 144; ++i) {
            engine.RunFrame();
            positions.push_back(source->PositionSamples());
        }
        // 48000 / 144 is 333.33, so no frame can render its exact share; the fractions have to
        // carry over for the total to come out whole.
        EXPECT_EQ(device->FramesRendered(), 48000) << "144 frames of 1/144 s are exactly one second";
        return std::make_pair(heard, positions);
    };
    const auto first = run();
    const auto second = run();
    // Compared for equality with no tolerance, sample by sample, and the positions frame by frame.
    EXPECT_EQ(first.first, second.first);
    EXPECT_EQ(first.second, second.second);
}

}  // namespace
