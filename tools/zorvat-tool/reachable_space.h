#pragma once

// The places where a careful avatar could be during a run, on a grid over the play area: every
// sample they spread by what the avatar can travel in the time since the last one, and lose the
// places where harm leaves no room for the avatar's circle.

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "tools/zorvat-tool/harm_shape.h"

namespace zorvat::tool {

class ReachableSpace {
public:
    /// `halfSize`: half the play area; `radius`: the avatar's; `cell`: the grid's spacing.
    ReachableSpace(engine::Vector2 halfSize, float radius, float cell = 0.125f);

    /// The avatar stands at `at` and nowhere else.
    void Place(engine::Vector2 at);
    /// Spreads the places by `reach` world units, then drops those that `harm` covers. False when
    /// no place is left.
    bool Step(float reach, const std::vector<HarmShape>& harm);
    /// After a step that left nothing: the next step starts from every place of the play area.
    void ReachEverywhere() { reach_ = full_; }
    /// The shape took a place that was within reach at the last step.
    bool TookReachablePlace(const HarmShape& shape) const;

private:
    bool Test(const std::vector<std::uint64_t>& bits, int x, int y) const;
    void Clear(std::vector<std::uint64_t>& bits, int x, int y) const;
    engine::Vector2 Center(int x, int y) const;
    // The cells whose centres lie within the avatar's radius of the shape's box, clamped to the grid.
    void CellsNear(const HarmShape& shape, int& x0, int& y0, int& x1, int& y1) const;

    engine::Vector2 origin_;  // centre of cell (0, 0)
    float radius_, cell_;
    int columns_, rows_, words_;
    std::vector<std::uint64_t> reach_, spread_, free_, full_, scratch_;
};

}  // namespace zorvat::tool
