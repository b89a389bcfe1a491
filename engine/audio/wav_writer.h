#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

namespace engine {

/// A 16-bit PCM WAV file written block by block, so that a long render never sits in memory
/// whole; Close() fills in the sizes. Samples beyond -1..1 are clipped.
class WavFileWriter {
public:
    /// The format's limit on the sample data.
    static constexpr std::uint64_t kMaxDataBytes = 0xFFFFFFFFull - 36;

    WavFileWriter(const std::string& path, int channels, int frequency);
    ~WavFileWriter();
    WavFileWriter(const WavFileWriter&) = delete;
    WavFileWriter& operator=(const WavFileWriter&) = delete;

    /// Appends interleaved samples; false once a write failed or the data would pass the limit.
    bool Write(std::span<const float> samples);
    /// Writes the sizes and closes the file; true when every write succeeded.
    bool Close();
    std::uint64_t Frames() const { return dataBytes_ / (2 * static_cast<std::uint64_t>(channels_)); }

private:
    bool WriteHeader();

    std::FILE* file_ = nullptr;
    int channels_ = 0, frequency_ = 0;
    std::uint64_t dataBytes_ = 0;
    bool ok_ = false;
};

/// Writes interleaved float samples as a 16-bit PCM WAV file; false when the file cannot be
/// written.
bool WriteWav(const std::string& path, int channels, int frequency, std::span<const float> samples);

}  // namespace engine
