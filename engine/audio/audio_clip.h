#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Sampled sound: the format and length come from the file's header; the samples are decoded
/// when the first source takes hold of them and freed when the last one lets go.
class AudioClip {
public:
    /// The clip at a resource path ("Gameplay Data/Clock"), trying ".wav" then ".ogg"; none (and
    /// an error in the log) when it is missing or damaged. Loads of one path share one clip.
    static std::shared_ptr<AudioClip> Load(std::string_view resourcePath);
    /// The clip of a WAV or OGG file (by its extension); none (and an error) when it cannot be read.
    static std::shared_ptr<AudioClip> LoadFile(const std::string& filePath);
    /// A clip over samples already in memory (interleaved floats), resident for its whole life.
    static std::shared_ptr<AudioClip> FromSamples(std::string name, int channels, int frequency,
                                                  std::vector<float> samples);

    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;
    ~AudioClip();

    const std::string& Name() const { return name_; }
    int Channels() const { return channels_; }
    /// Sample frames per second.
    int Frequency() const { return frequency_; }
    /// Length in sample frames (samples per channel).
    std::int64_t Samples() const { return frames_; }
    /// Length in seconds.
    float Length() const {
        return frequency_ > 0 ? static_cast<float>(static_cast<double>(frames_) / frequency_) : 0;
    }

    /// Takes hold of the samples, decoding them on the first hold; false when decoding fails.
    bool Acquire();
    /// Lets go of one hold; the samples are freed when no hold is left (clips from memory stay).
    void Release();
    /// Whether the samples are in memory now.
    bool IsResident() const { return !data_.empty(); }
    /// Interleaved samples; empty unless resident.
    std::span<const float> Data() const { return data_; }

private:
    enum class Format { Memory, Wav, Ogg };
    struct WavLayout {
        std::int64_t dataOffset = 0;
        int bitsPerSample = 0;
        bool isFloat = false;
    };
    AudioClip() = default;
    bool Decode();
    bool DecodeWav();
    bool DecodeOgg();

    std::string name_;
    std::string filePath_;
    Format format_ = Format::Memory;
    WavLayout wav_;
    int channels_ = 0;
    int frequency_ = 0;
    std::int64_t frames_ = 0;
    int holds_ = 0;
    std::vector<float> data_;
};

}  // namespace engine
