#pragma once

// Plays a chart headless through the run's own machinery (the Gameplay Scene, its controller and
// pools, the song on the virtual audio device), sampled every 1/30 s, and checks what the player
// meets: harm on the avatar's start, moments without a free place within reach, hazards that
// outlive the clip, kinds without a template.

#include <cstddef>
#include <memory>
#include <vector>

#include "tools/zorvat-tool/chart_finding.h"

namespace ZorvatGameplay {
class SongData;
}

namespace zorvat::tool {

/// Time between two samples of the run.
inline constexpr double kSampleTime = 1.0 / 30;
/// How long after the first move the avatar's start must stay clear.
inline constexpr float kClearStartTime = 1.0f;

/// Adds what the run of `song` breaks to `out`; `elementOf[i]` is the chart element of record i.
void PlayThrough(const std::shared_ptr<const ZorvatGameplay::SongData>& song,
                 const std::vector<std::size_t>& elementOf, std::vector<ChartFinding>& out);

}  // namespace zorvat::tool
