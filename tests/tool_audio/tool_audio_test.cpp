// zorvat-tool audio play --out: a render is written as it is mixed, in small memory, and a clip
// too long for a WAV file is refused before anything is written.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/wav_writer.h"
#include "tests/support/run_program.h"

namespace {

namespace fs = std::filesystem;
using zorvat::testing::RunCommand;
using zorvat::testing::RunResult;
using zorvat::testing::ShellQuoted;

class ToolAudio : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("zorvat-audio-" + std::to_string(::getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    // A mono clip at one sample per second.
    std::string Clip(const std::string& name, int seconds) {
        std::vector<float> samples(static_cast<std::size_t>(seconds));
        for (int i = 0; i < seconds; ++i) samples[static_cast<std::size_t>(i)] = (i % 7) / 7.0f - 0.5f;
        const std::string path = (folder / name).string();
        EXPECT_TRUE(engine::WriteWav(path, 1, 1, samples));
        return path;
    }
    RunResult Play(const std::string& clip, const std::string& out, const std::string& prefix = "") {
        return RunCommand(prefix + ShellQuoted(ZORVAT_TOOL) + " audio play " + ShellQuoted(clip) + " --out " +
                          ShellQuoted(out));
    }
    fs::path folder;
};

// Five minutes at 1 Hz become 14.4 million samples at 48 kHz stereo: 115 MB as floats in
// memory, 58 MB as the WAV file; the render runs inside 80 MB of address space.
TEST_F(ToolAudio, ALowRateClipIsRenderedInSmallMemory) {
    const std::string out = (folder / "out.wav").string();
#ifdef ZORVAT_SANITIZE
    const std::string limit;  // the sanitizers keep their own address space
#else
    const std::string limit = "ulimit -v 80000; ";
#endif
    const RunResult r = Play(Clip("low.wav", 300), out, limit);
    ASSERT_EQ(r.exit, 0) << r.err;
    EXPECT_NE(r.out.find(": 14400000 frames at 48000 Hz"), std::string::npos) << r.out;
    EXPECT_EQ(fs::file_size(out), 44u + 14400000u * 2 * 2);
    const auto rendered = engine::AudioClip::LoadFile(out);
    ASSERT_NE(rendered, nullptr);
    EXPECT_EQ(rendered->Samples(), 14400000);
    EXPECT_EQ(rendered->Frequency(), 48000);
}

TEST_F(ToolAudio, AClipTooLongForAWavFileIsRefused) {
    const std::string out = (folder / "render.wav").string();
    const RunResult r = Play(Clip("long.wav", 100000), out, "timeout 60 ");
    EXPECT_EQ(r.exit, 1);
    EXPECT_NE(r.err.find("the clip is longer than 6 hours, too long for a WAV file"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(out));
}

}  // namespace
