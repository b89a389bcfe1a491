#pragma once

#include <string>

namespace engine {

/// Reads the first two header packets of the OGG Vorbis file at `path` (identification and
/// comments) and checks that every length the comment header gives fits inside it: the decoder
/// trusts those lengths and sizes its allocations by them. Answers why the headers cannot be
/// used, empty when they can. Only these two packets are read.
std::string VorbisHeadersFault(const std::string& path);

}  // namespace engine
