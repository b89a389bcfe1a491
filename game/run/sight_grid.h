#pragma once

// The harmful shapes of one look bucketed by the unit cells of the play area that their boxes
// cover, grown by a reach: a place is then weighed against the few shapes of its cell instead of
// every shape on screen. The buckets are rebuilt in place; nothing is made while a run plays.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/math.h"

namespace ZorvatGameplay {

struct SightShape;

class SightGrid {
public:
    SightGrid();

    /// Buckets `shapes` (at most 65535) by the cells their boxes, grown by `reach`, cover.
    void Build(std::span<const SightShape> shapes, float reach);
    /// Indices into the shapes last built of those whose grown box covers the cell of `p`.
    std::span<const std::uint16_t> Near(engine::Vector2 p) const;

private:
    // Unit cells over 20 x 12 units about the centre: the play area and its rim.
    static constexpr int kColumns = 20, kRows = 12;
    static constexpr float kLeft = -10, kBottom = -6;

    struct Span {
        std::int16_t x0, x1, y0, y1;
    };
    static int Column(float x);
    static int Row(float y);

    std::array<std::uint32_t, kColumns * kRows + 1> start_{};
    std::vector<std::uint16_t> items_;
    std::vector<Span> spans_;
};

}  // namespace ZorvatGameplay
