#pragma once

#include <vector>

#include "tools/songgen/score.h"

namespace songgen {

/// The finished song: interleaved stereo at `frequency`, peak at the score's gain. The same
/// score always gives the same samples.
std::vector<float> Render(const Score& score, int frequency);

/// One instrument alone, mono and dry (before volume, pan and effects).
std::vector<float> RenderStem(const Score& score, int instrument, int frequency);

}  // namespace songgen
