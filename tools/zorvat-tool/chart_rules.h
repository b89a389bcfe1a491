#pragma once

// The rules a chart record breaks on its own, read as a player meets it: a strike announced too
// briefly to react to, harm that appears unannounced where the player may stand, and a record
// off the song's beat grid.

#include <cstddef>
#include <vector>

#include "tools/zorvat-tool/chart_finding.h"

namespace engine {
class JsonValue;
}
namespace ZorvatGameplay {
class NoteBaseData;
}

namespace zorvat::tool {

/// A strike's warning (or a shape's show before it moves) shorter than this gives no time to react.
inline constexpr float kShortestWarning = 0.25f;
/// How far a record may lie from the nearest beat.
inline constexpr float kBeatTolerance = 0.020f;
/// A ring of bullets does harm from its first frame, so it must open and revolve where the player
/// does not stand: its centre within this of the play area's edge.
inline constexpr float kRimReach = 1.5f;
inline constexpr float kPlayAreaHalfWidth = 8.8f, kPlayAreaHalfHeight = 4.9f;
/// A record carrying this key set to true is meant to be off the beat; the game ignores the key.
inline constexpr const char* kOffBeatKey = "OffBeat";

/// Adds what `record` (read from `element`, the element at `index`) breaks to `out`; `bpm` is the
/// song's tempo (0 or less: no grid to check).
void CheckRecord(const engine::JsonValue& element, std::size_t index, ZorvatGameplay::NoteBaseData& record,
                 float bpm, std::vector<ChartFinding>& out);

}  // namespace zorvat::tool
