/*
 * Writes float samples as 16-bit PCM behind a 44-byte header. The constructor writes the header
 * with a size of zero to hold its place, Write appends data and counts it in dataBytes_, and Close
 * goes back to write the header with the final count. A failure stays in ok_, which is why
 * WriteWav can ignore what Write returns.
 */
#include "engine/audio/wav_writer.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

void PutU32(unsigned char*& out, std::uint32_t v) {
    // Lowest byte first whatever the host's order: 44100 (0xAC44) becomes 44 AC 00 00.
    for (int i = 0; i < 4; ++i) *out++ = static_cast<unsigned char>(v >> (8 * i));
}
void PutU16(unsigned char*& out, std::uint16_t v) {
    *out++ = static_cast<unsigned char>(v);
    *out++ = static_cast<unsigned char>(v >> 8);
}
void PutTag(unsigned char*& out, const char* tag) {
    out = std::copy(tag, tag + 4, out);
}

}  // namespace

WavFileWriter::WavFileWriter(const std::string& path, int channels, int frequency)
    : channels_(channels), frequency_(frequency) {
    // file_ stays null and ok_ false, so Write and Close both answer false.
    if (channels <= 0 || frequency <= 0) return;
    file_ = std::fopen(path.c_str(), "wb");
    ok_ = file_ && WriteHeader();
}

WavFileWriter::~WavFileWriter() {
    if (file_) std::fclose(file_);
}

bool WavFileWriter::WriteHeader() {
    std::array<unsigned char, 44> header{};
    unsigned char* out = header.data();
    const auto data = static_cast<std::uint32_t>(dataBytes_);
    PutTag(out, "RIFF");
    // Counts what follows this field: the other 36 header bytes and the data. kMaxDataBytes keeps
    // the sum within 32 bits.
    PutU32(out, 36 + data);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, 1);
    PutU16(out, static_cast<std::uint16_t>(channels_));
    PutU32(out, static_cast<std::uint32_t>(frequency_));
    PutU32(out, static_cast<std::uint32_t>(frequency_ * channels_ * 2));
    PutU16(out, static_cast<std::uint16_t>(channels_ * 2));
    PutU16(out, 16);
    PutTag(out, "data");
    PutU32(out, data);
    return std::fwrite(header.data(), 1, header.size(), file_) == header.size();
}

bool WavFileWriter::Write(std::span<const float> samples) {
    // Samples that would pass the limit are refused whole, before a byte of them is written.
    if (!ok_ || dataBytes_ + samples.size() * 2 > kMaxDataBytes) return ok_ = false;
    std::array<unsigned char, 8192> block;
    while (!samples.empty()) {
        const std::size_t n = std::min(samples.size(), block.size() / 2);
        unsigned char* out = block.data();
        for (float s : samples.first(n)) {
            const float clipped = std::clamp(s, -1.0f, 1.0f);
            // 1 becomes 32767 and -1 becomes -32767; the cast to unsigned keeps the two's
            // complement bits.
            PutU16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(clipped * 32767.0f))));
        }
        if (std::fwrite(block.data(), 1, n * 2, file_) != n * 2) return ok_ = false;
        dataBytes_ += n * 2;
        samples = samples.subspan(n);
    }
    return true;
}

bool WavFileWriter::Close() {
    if (!file_) return false;
    ok_ = ok_ && std::fseek(file_, 0, SEEK_SET) == 0 && WriteHeader();
    // fclose stands first so that it runs even after a failure; it also flushes, so it can fail
    // itself.
    ok_ = std::fclose(file_) == 0 && ok_;
    file_ = nullptr;
    return ok_;
}

bool WriteWav(const std::string& path, int channels, int frequency, std::span<const float> samples) {
    WavFileWriter writer(path, channels, frequency);
    writer.Write(samples);
    return writer.Close();
}

}  // namespace engine
