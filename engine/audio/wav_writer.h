#pragma once

#include <span>
#include <string>

namespace engine {

/// Writes interleaved float samples as a 16-bit PCM WAV file; false when the file cannot be
/// written. Samples beyond -1..1 are clipped.
bool WriteWav(const std::string& path, int channels, int frequency, std::span<const float> samples);

}  // namespace engine
