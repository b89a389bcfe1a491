#pragma once

#include <cstdint>
#include <span>

#include "tools/songgen/score.h"

namespace songgen {

/// What one voice is asked to play, in seconds and hertz.
struct Note {
    double frequency = 0;  // 0 for drums
    double seconds = 0;    // how long the note is held
    double velocity = 1;
    std::uint32_t seed = 1;  // the voice's own noise, so that a hit sounds the same wherever it falls
};

/// Adds one voice of `instrument` into `out` (mono), starting at out[0]; the voice's tail is
/// cut where `out` ends.
void Synthesise(const Instrument& instrument, const Note& note, int frequency, std::span<float> out);

/// Seconds a voice of `instrument` sounds after its note is let go.
double TailSeconds(const Instrument& instrument);

}  // namespace songgen
