// Clips: header-only lengths, decoding on demand, and clear failures on bad files.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/wav_writer.h"
#include "engine/core/log.h"

namespace {

using namespace engine;

// The folder is the same for every run and is not emptied, so tests write the files they rely on
// before loading them. The macro must expand to a string literal, since it is joined to the text
// beside it.
std::string TempDir() {
    const std::string dir = ZORVAT_BINARY_DIR "/test-tmp/audio-clip";
    std::filesystem::create_directories(dir);
    return dir;
}

// The temporary stream closes at the end of the statement, so the bytes are written out before a
// caller loads the file.
void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(AudioClip, WavLengthFromHeaderAndSamplesOnDemand) {
    const std::string path = TempDir() + "/stereo.wav";
    std::vector<float> samples;
    // One second of interleaved stereo: 44100 frames of two floats make 88200 values. The two
    // channels differ, so swapped channels would show.
    for (int i = 0; i < 44100; ++i) {
        samples.push_back(0.25f);
        samples.push_back(-0.5f);
    }
    ASSERT_TRUE(WriteWav(path, 2, 44100, samples));
    auto clip = AudioClip::LoadFile(path);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_EQ(clip->Frequency(), 44100);
    // Samples counts frames per channel, 44100 and not 88200, which gives 44100 / 44100 = 1
    // second.
    EXPECT_EQ(clip->Samples(), 44100);
    EXPECT_FLOAT_EQ(clip->Length(), 1.0f);
    EXPECT_FALSE(clip->IsResident());

    // Holds are counted: two calls to Acquire need two calls to Release before the decoded data is
    // dropped.
    ASSERT_TRUE(clip->Acquire());
    ASSERT_TRUE(clip->Acquire());
    ASSERT_EQ(clip->Data().size(), 88200u);
    EXPECT_NEAR(clip->Data()[0], 0.25f, 1e-4);
    // Index 88199 is odd, so the last value belongs to the second channel.
    EXPECT_NEAR(clip->Data()[88199], -0.5f, 1e-4);
    clip->Release();
    EXPECT_TRUE(clip->IsResident()) << "one hold is left";
    clip->Release();
    EXPECT_FALSE(clip->IsResident());
}

TEST(AudioClip, OggLengthFromHeaderAndDecodedTone) {
    auto clip = AudioClip::LoadFile(ZORVAT_SOURCE_DIR "/tests/audio/data/tone.ogg");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Channels(), 1);
    EXPECT_EQ(clip->Frequency(), 22050);
    EXPECT_EQ(clip->Samples(), 11025);
    EXPECT_FLOAT_EQ(clip->Length(), 0.5f);
    EXPECT_FALSE(clip->IsResident());
    ASSERT_TRUE(clip->Acquire());
    float peak = 0;
    for (float s : clip->Data()) peak = std::max(peak, std::fabs(s));
    // Vorbis is lossy, so the decoded peak is only held to within 0.05 of 0.5.
    EXPECT_NEAR(peak, 0.5f, 0.05f);
    clip->Release();
}

TEST(AudioClip, DamagedOrMissingFilesGiveNoClip) {
    const std::string dir = TempDir();
    std::string header;
    {
        std::vector<float> samples(1000, 0.1f);
        ASSERT_TRUE(WriteWav(dir + "/whole.wav", 1, 8000, samples));
        std::ifstream in(dir + "/whole.wav", std::ios::binary);
        header.assign(std::istreambuf_iterator<char>(in), {});
    }
    // A thousand samples take at least 1000 bytes, so the file ends at byte 300 while its header
    // still announces all of them.
    WriteBytes(dir + "/cut.wav", header.substr(0, 300));
    WriteBytes(dir + "/noise.wav", std::string(200, 'x'));
    WriteBytes(dir + "/noise.ogg", "OggS" + std::string(300, '\x01'));
    WriteBytes(dir + "/empty.ogg", "");
    std::string noFormat = header;
    // Bytes 12 to 15 of a WAV file name its first chunk, here the format. The new name has the
    // same length, so everything after it stays in place.
    noFormat.replace(12, 4, "junk");
    WriteBytes(dir + "/nofmt.wav", noFormat);

    for (const char* name : {"missing.wav", "missing.ogg", "cut.wav", "noise.wav", "noise.ogg", "empty.ogg",
                             "nofmt.wav", "whole.mp3"}) {
        // A new capture for each file makes the count its own: one failure must log exactly one
        // error.
        LogCapture capture;
        Log::SetQuiet(true);
        EXPECT_EQ(AudioClip::LoadFile(dir + "/" + name), nullptr) << name;
        Log::SetQuiet(false);
        EXPECT_EQ(capture.CountLevel(LogLevel::Error), 1) << name;
    }
}

// The decoder sizes its allocations by the lengths of the comment header (a vendor text, a
// count of comments, each comment's length); a file whose lengths pass the header's end would
// crash it, so it is refused by name, and the same file with its own lengths loads.
TEST(AudioClip, AnOggFileWhoseCommentLengthsPassTheHeaderIsRefused) {
    std::ifstream in(ZORVAT_SOURCE_DIR "/tests/audio/data/tone.ogg", std::ios::binary);
    const std::string tone{std::istreambuf_iterator<char>(in), {}};
    // The marker is the packet type byte 3 and the six letters of "vorbis", 7 bytes in all, and
    // the vendor length follows it.
    const std::size_t vendor = tone.find("\x03vorbis") + 7;  // the vendor text's length
    // When the marker is missing, find gives npos and adding 7 wraps round to 6, so the check
    // compares with the same wrapped sum.
    ASSERT_NE(vendor, std::string::npos + 7);
    // The comment count lies past the four length bytes and the vendor text: a text of 20 bytes
    // puts it at vendor + 24. Only the lowest length byte is read, which holds while the other
    // three are zero, as checked next.
    const std::size_t count = vendor + 4 + static_cast<unsigned char>(tone[vendor]);
    ASSERT_EQ(tone.substr(vendor + 1, 3), std::string(3, '\0')) << "a short vendor text";
    struct Case {
        std::size_t at;
        std::string length;  // four bytes, least significant first
    };
    // The first comment's length sits at count + 4. Its value there, least significant byte first,
    // is 4294967280; adding 16 to that in 32 bits gives 0, so a wrapped sum could look as if it
    // were in range.
    for (const Case& c : {Case{vendor, "\xff\xff\xff\xff"}, Case{count, "\x00\x00\x00\x40"},
                          Case{count, "\xff\xff\xff\xff"}, Case{count + 4, "\xf0\xff\xff\xff"}}) {
        std::string damaged = tone;
        damaged.replace(c.at, 4, c.length);
        const std::string path = TempDir() + "/lengths.ogg";
        WriteBytes(path, damaged);
        LogCapture capture;
        Log::SetQuiet(true);
        EXPECT_EQ(AudioClip::LoadFile(path), nullptr) << c.at;
        Log::SetQuiet(false);
        // The exact message matters: the page checksum is not renewed after the change, so a null
        // clip alone could have another cause.
        EXPECT_EQ(capture.Count(LogLevel::Error,
                                "AudioClip: " + path + ": the comment header gives lengths beyond its end"),
                  1)
            << c.at;
    }
    // The original bytes go to the same path, so the refusals came from the content and not from
    // the file's name or place.
    WriteBytes(TempDir() + "/lengths.ogg", tone);
    EXPECT_NE(AudioClip::LoadFile(TempDir() + "/lengths.ogg"), nullptr);
}

TEST(AudioClip, LoadByResourcePathStaysInsideTheRoots) {
    LogCapture capture;
    Log::SetQuiet(true);
    EXPECT_EQ(AudioClip::Load("../CMakeLists"), nullptr);
    EXPECT_EQ(AudioClip::Load("/etc/passwd"), nullptr);
    EXPECT_EQ(AudioClip::Load("No Such Folder/Nothing"), nullptr);
    Log::SetQuiet(false);
    // One capture spans all three loads, a step upwards, an absolute path and a plain miss, so the
    // errors are counted together.
    EXPECT_EQ(capture.CountLevel(LogLevel::Error), 3);
}

}  // namespace
