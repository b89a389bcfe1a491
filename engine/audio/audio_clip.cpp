/*
 * Loads WAV and OGG Vorbis clips in two stages. Loading reads only what is needed to know format,
 * channels, frequency and frame count; the samples are decoded to interleaved floats at the first
 * Acquire. A count of holds keeps them in memory, and the last Release drops them again unless the
 * clip was not read from a file. Clips loaded by resource path are shared through a cache of weak
 * pointers.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <fstream>
#include <unordered_map>

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

#include "engine/audio/vorbis_headers.h"
#include "engine/core/log.h"
#include "engine/store/resource_store.h"

namespace engine {
namespace {

// Builds the little-endian value byte by byte, so neither alignment nor the host's byte order
// matters: 44 AC 00 00 in hex gives 44100.
std::uint32_t ReadU32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t ReadU16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

// Only the text is lowered, so the suffix must be given in lower case; ".WAV" then matches ".wav".
bool EndsWith(std::string_view text, std::string_view suffix) {
    if (text.size() < suffix.size()) return false;
    for (std::size_t i = 0; i < suffix.size(); ++i) {
        const char a = text[text.size() - suffix.size() + i];
        const char b = suffix[i];
        if (std::tolower(static_cast<unsigned char>(a)) != b) return false;
    }
    return true;
}

// Weak pointers let a clip die with its last user; the entry stays and is overwritten at the next
// load of that path.
std::unordered_map<std::string, std::weak_ptr<AudioClip>>& LoadedClips() {
    static std::unordered_map<std::string, std::weak_ptr<AudioClip>> clips;
    return clips;
}

void Fail(const std::string& path, std::string_view reason) {
    Log::Error("AudioClip: " + path + ": " + std::string(reason));
}

// The resource store serves clips too, for callers that load by type.
const bool registered = [] {
    ResourceStore::RegisterLoader<AudioClip>([](std::string_view path) { return AudioClip::Load(path); });
    return true;
}();

}  // namespace

AudioClip::~AudioClip() = default;

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view resourcePath) {
    const std::string key(resourcePath);
    auto& cache = LoadedClips();
    if (auto it = cache.find(key); it != cache.end())
        if (auto clip = it->second.lock()) return clip;
    const auto file = ResourceStore::FindFile(resourcePath, {".wav", ".ogg"});
    if (!file) {
        Log::Error("AudioClip: no clip at \"" + key + "\" (looked for .wav and .ogg)");
        return nullptr;
    }
    auto clip = LoadFile(*file);
    if (!clip) return nullptr;
    // Replaces the bare file name set by LoadFile with the resource path. Only clips that loaded
    // are cached, so a failed path is tried again next time.
    clip->name_ = key;
    cache[key] = clip;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::string& filePath) {
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->filePath_ = filePath;
    const auto slash = filePath.find_last_of('/');
    // "sounds/door.wav" becomes "door.wav" here and "door" once the ending is cut.
    clip->name_ = filePath.substr(slash == std::string::npos ? 0 : slash + 1);
    if (const auto dot = clip->name_.find_last_of('.'); dot != std::string::npos) clip->name_.resize(dot);

    if (EndsWith(filePath, ".ogg")) {
        // The decoder sizes its allocations by the comment header's lengths: check them first.
        if (const std::string fault = VorbisHeadersFault(filePath); !fault.empty()) {
            Fail(filePath, fault);
            return nullptr;
        }
        int error = 0;
        stb_vorbis* vorbis = stb_vorbis_open_filename(filePath.c_str(), &error, nullptr);
        if (!vorbis) {
            Fail(filePath, "not a readable OGG Vorbis file");
            return nullptr;
        }
        const stb_vorbis_info info = stb_vorbis_get_info(vorbis);
        // The length comes from the last page's granule position; nothing is decoded here.
        const unsigned int frames = stb_vorbis_stream_length_in_samples(vorbis);
        stb_vorbis_close(vorbis);
        if (info.channels <= 0 || info.sample_rate == 0 || frames == 0) {
            Fail(filePath, "OGG Vorbis stream without samples");
            return nullptr;
        }
        clip->format_ = Format::Ogg;
        clip->channels_ = info.channels;
        clip->frequency_ = static_cast<int>(info.sample_rate);
        clip->frames_ = frames;
        return clip;
    }
    if (!EndsWith(filePath, ".wav")) {
        Fail(filePath, "unknown audio format (expected .wav or .ogg)");
        return nullptr;
    }

    std::ifstream in(filePath, std::ios::binary | std::ios::ate);
    if (!in) {
        Fail(filePath, "cannot open the file");
        return nullptr;
    }
    // The file was opened at its end, so the read position is its size.
    const std::int64_t fileSize = in.tellg();
    in.seekg(0);
    std::array<unsigned char, 12> riff{};
    if (!in.read(reinterpret_cast<char*>(riff.data()), riff.size()) ||
        std::memcmp(riff.data(), "RIFF", 4) != 0 || std::memcmp(riff.data() + 8, "WAVE", 4) != 0) {
        Fail(filePath, "not a RIFF WAVE file");
        return nullptr;
    }
    // The values of -1 mean "not found yet" and are checked after the walk over the chunks.
    int formatTag = -1, channels = 0, frequency = 0, blockAlign = 0, bits = 0;
    std::int64_t dataOffset = -1, dataSize = 0;
    std::int64_t at = 12;
    // Chunks follow the 12-byte file header, and the walk goes on while a whole 8-byte chunk
    // header still fits.
    while (at + 8 <= fileSize) {
        std::array<unsigned char, 8> header{};
        in.seekg(at);
        if (!in.read(reinterpret_cast<char*>(header.data()), header.size())) break;
        const std::int64_t size = ReadU32(header.data() + 4);
        const std::int64_t body = at + 8;
        if (std::memcmp(header.data(), "fmt ", 4) == 0) {
            // Zero-filled, and at most 40 bytes are read: the fields of a 16-byte chunk are
            // complete, and the excess of a longer one is skipped.
            std::array<unsigned char, 40> fmt{};
            if (size < 16 ||
                !in.read(reinterpret_cast<char*>(fmt.data()), std::min<std::int64_t>(size, fmt.size()))) {
                Fail(filePath, "damaged format chunk");
                return nullptr;
            }
            formatTag = ReadU16(fmt.data());
            channels = ReadU16(fmt.data() + 2);
            frequency = static_cast<int>(ReadU32(fmt.data() + 4));
            blockAlign = ReadU16(fmt.data() + 12);
            bits = ReadU16(fmt.data() + 14);
            // WAVE_FORMAT_EXTENSIBLE names the real format in the first two bytes of its GUID.
            if (formatTag == 0xFFFE && size >= 26) formatTag = ReadU16(fmt.data() + 24);
        } else if (std::memcmp(header.data(), "data", 4) == 0) {
            // The walk ends at the samples, so a format chunk that comes after them is not found
            // and the file is refused.
            dataOffset = body;
            dataSize = size;
            break;
        }
        // Chunks are padded to an even length: a body of 5 bytes at 20 puts the next chunk at 26.
        at = body + size + (size & 1);
    }
    if (formatTag < 0 || dataOffset < 0) {
        Fail(filePath, formatTag < 0 ? "no format chunk" : "no data chunk");
        return nullptr;
    }
    const bool isFloat = formatTag == 3;
    const bool supported =
        (formatTag == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32)) || (isFloat && bits == 32);
    // 16-bit stereo must have a block of 2 * 16 / 8 = 4 bytes. The check also keeps blockAlign
    // above zero for the division below.
    if (!supported || channels <= 0 || frequency <= 0 || blockAlign != channels * bits / 8) {
        Fail(filePath, "unsupported sample format (PCM 8/16/24/32-bit or 32-bit float expected)");
        return nullptr;
    }
    if (dataOffset + dataSize > fileSize) {
        Fail(filePath, "the data chunk is cut short");
        return nullptr;
    }
    clip->format_ = Format::Wav;
    clip->wav_ = {dataOffset, bits, isFloat};
    clip->channels_ = channels;
    clip->frequency_ = frequency;
    // Whole frames only: 4410 bytes in blocks of 4 give 1102 frames, and the last 2 bytes are
    // ignored.
    clip->frames_ = dataSize / blockAlign;
    if (clip->frames_ == 0) {
        Fail(filePath, "no samples");
        return nullptr;
    }
    return clip;
}

// Takes over samples already in memory. Channels and frequency are raised to at least 1, and an
// incomplete last frame is cut: 7 samples in 2 channels leave 3 frames, 6 samples.
std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, int channels, int frequency,
                                                  std::vector<float> samples) {
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::move(name);
    clip->channels_ = std::max(channels, 1);
    clip->frequency_ = std::max(frequency, 1);
    clip->frames_ = static_cast<std::int64_t>(samples.size()) / clip->channels_;
    samples.resize(static_cast<std::size_t>(clip->frames_ * clip->channels_));
    clip->data_ = std::move(samples);
    return clip;
}

// Decodes when no samples are held, then counts the hold. Each success needs one Release; a
// failure adds no hold and must not be released.
bool AudioClip::Acquire() {
    if (data_.empty() && !Decode()) return false;
    ++holds_;
    return true;
}

void AudioClip::Release() {
    if (holds_ > 0) --holds_;
    // Samples given in memory are kept, as there is no file to decode them from again.
    if (holds_ == 0 && format_ != Format::Memory) {
        data_.clear();
        // Clearing alone would keep the vector's capacity; this asks for the memory back.
        data_.shrink_to_fit();
    }
}

bool AudioClip::Decode() {
    switch (format_) {
        case Format::Memory:
            return !data_.empty();
        case Format::Wav:
            return DecodeWav();
        case Format::Ogg:
            return DecodeOgg();
    }
    return false;
}

// Opens the file again and relies on the offset, sample size and frame count that LoadFile
// checked.
bool AudioClip::DecodeWav() {
    std::ifstream in(filePath_, std::ios::binary);
    const std::size_t bytesPerSample = static_cast<std::size_t>(wav_.bitsPerSample / 8);
    const std::size_t count = static_cast<std::size_t>(frames_ * channels_);
    std::vector<unsigned char> raw(count * bytesPerSample);
    in.seekg(wav_.dataOffset);
    if (!in || !in.read(reinterpret_cast<char*>(raw.data()), static_cast<std::streamsize>(raw.size()))) {
        Fail(filePath_, "cannot read the samples");
        return false;
    }
    // Sized only after the read succeeded, so a failure leaves the data empty and the next Acquire
    // tries again.
    data_.resize(count);
    const unsigned char* p = raw.data();
    for (std::size_t i = 0; i < count; ++i, p += bytesPerSample) {
        float v = 0;
        switch (wav_.bitsPerSample) {
            case 8:
                // 8-bit samples are unsigned with silence at 128: 0 becomes -1 and 255 becomes
                // about 0.992.
                v = (static_cast<float>(p[0]) - 128.0f) / 128.0f;
                break;
            case 16:
                // The signed cast brings back the sign: hex 8000 is -32768 and becomes -1.
                v = static_cast<float>(static_cast<std::int16_t>(ReadU16(p))) / 32768.0f;
                break;
            case 24: {
                // The three bytes go into the upper part so that their sign bit becomes the sign
                // of the 32-bit value; shifting down by 8 then keeps it. FF FF FF ends up as -1,
                // not 16777215.
                const std::int32_t s = static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) << 8 |
                                                                 static_cast<std::uint32_t>(p[1]) << 16 |
                                                                 static_cast<std::uint32_t>(p[2]) << 24);
                v = static_cast<float>(s >> 8) / 8388608.0f;
                break;
            }
            case 32:
                if (wav_.isFloat) {
                    std::memcpy(&v, p, sizeof v);
                } else {
                    // Divided in double, as a float cannot hold every 32-bit integer exactly.
                    v = static_cast<float>(static_cast<double>(static_cast<std::int32_t>(ReadU32(p))) /
                                           2147483648.0);
                }
                break;
        }
        data_[i] = v;
    }
    return true;
}

bool AudioClip::DecodeOgg() {
    // The file may have changed since it was loaded.
    if (const std::string fault = VorbisHeadersFault(filePath_); !fault.empty()) {
        Fail(filePath_, fault);
        return false;
    }
    int error = 0;
    stb_vorbis* vorbis = stb_vorbis_open_filename(filePath_.c_str(), &error, nullptr);
    if (!vorbis) {
        Fail(filePath_, "cannot decode the OGG Vorbis stream");
        return false;
    }
    // Filled with silence first, so a stream that ends before its stated length leaves quiet
    // frames rather than a shorter buffer.
    data_.assign(static_cast<std::size_t>(frames_ * channels_), 0.0f);
    std::int64_t done = 0;
    while (done < frames_) {
        // At most 65536 frames per call keep the count within an int. The request counts floats,
        // 131072 for stereo, while the result counts frames per channel, which is why it is added
        // to done as it is.
        const int want = static_cast<int>(std::min<std::int64_t>(frames_ - done, 1 << 16) * channels_);
        const int got = stb_vorbis_get_samples_float_interleaved(
            vorbis, channels_, data_.data() + static_cast<std::size_t>(done * channels_), want);
        if (got <= 0) break;
        done += got;
    }
    stb_vorbis_close(vorbis);
    return true;
}

}  // namespace engine
