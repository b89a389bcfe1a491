/*
 * Sorts shape indices by grid cell into one flat array, in the manner of a counting sort. Build
 * boxes each shape, counts the shapes per cell, turns the counts into start offsets and then
 * writes the indices; Near returns the slice of one cell. That slice points into the grid's own
 * storage, so it must not be kept across the next Build.
 */
#include "game/run/sight_grid.h"

#include <algorithm>
#include <cmath>

#include "game/run/hazard_sight.h"

namespace ZorvatGameplay {

namespace {

// Room taken at the start, so that a dense song does not grow the arrays while it plays.
constexpr std::size_t kItems = 32768;
constexpr std::size_t kShapes = 2048;

}  // namespace

SightGrid::SightGrid() {
    items_.reserve(kItems);
    spans_.reserve(kShapes);
}

int SightGrid::Column(float x) {
    // Places outside the grid share its border cells: x = -10.5 gives floor(-0.5) = -1, clamped to
    // column 0.
    return std::clamp(static_cast<int>(std::floor(x - kLeft)), 0, kColumns - 1);
}

int SightGrid::Row(float y) {
    return std::clamp(static_cast<int>(std::floor(y - kBottom)), 0, kRows - 1);
}

void SightGrid::Build(std::span<const SightShape> shapes, float reach) {
    // Counted first, then placed: each cell's items lie together.
    std::array<std::uint32_t, kColumns * kRows> count{};
    spans_.clear();
    for (const SightShape& s : shapes) {
        engine::Vector2 low = s.points[0], high = s.points[0];
        // Kinds other than Convex and Segment use points[0] alone, so radius and reach give their
        // whole box.
        const std::size_t corners = s.kind == SightShape::Kind::Convex    ? s.count
                                    : s.kind == SightShape::Kind::Segment ? 2
                                                                          : 1;
        for (std::size_t i = 1; i < corners; ++i) {
            low = {std::min(low.x, s.points[i].x), std::min(low.y, s.points[i].y)};
            high = {std::max(high.x, s.points[i].x), std::max(high.y, s.points[i].y)};
        }
        const float grow = s.radius + reach;
        const Span span{
            static_cast<std::int16_t>(Column(low.x - grow)), static_cast<std::int16_t>(Column(high.x + grow)),
            static_cast<std::int16_t>(Row(low.y - grow)), static_cast<std::int16_t>(Row(high.y + grow))};
        spans_.push_back(span);
        for (int y = span.y0; y <= span.y1; ++y)
            for (int x = span.x0; x <= span.x1; ++x) ++count[static_cast<std::size_t>(y * kColumns + x)];
    }
    start_[0] = 0;
    // A running sum: counts 2, 0, 3 give starts 0, 2, 2, 5. Cell c owns the items from start_[c]
    // up to start_[c + 1], and an empty cell has equal ends.
    for (std::size_t c = 0; c < count.size(); ++c) start_[c + 1] = start_[c] + count[c];
    items_.resize(start_.back());
    std::array<std::uint32_t, kColumns * kRows> next{};
    // The write position of each cell moves in this copy, because Near still needs the unmoved
    // starts.
    std::copy(start_.begin(), start_.end() - 1, next.begin());
    for (std::size_t i = 0; i < spans_.size(); ++i) {
        const Span span = spans_[i];
        for (int y = span.y0; y <= span.y1; ++y)
            for (int x = span.x0; x <= span.x1; ++x)
                items_[next[static_cast<std::size_t>(y * kColumns + x)]++] = static_cast<std::uint16_t>(i);
    }
}

std::span<const std::uint16_t> SightGrid::Near(engine::Vector2 p) const {
    const std::size_t c = static_cast<std::size_t>(Row(p.y) * kColumns + Column(p.x));
    return {items_.data() + start_[c], items_.data() + start_[c + 1]};
}

}  // namespace ZorvatGameplay
