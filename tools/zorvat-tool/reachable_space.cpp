/*
 * Tracks on a bit grid where the avatar's centre could be, one bit per cell and each row padded to
 * whole 64-bit words. Place sets a single starting cell; each Step widens the set into spread_,
 * builds the harm-free cells in free_, and keeps their intersection in reach_. spread_ stays as it
 * was before harm was removed, so TookReachablePlace can name the shapes that covered reachable
 * cells, and it refers to the latest Step.
 */
#include "tools/zorvat-tool/reachable_space.h"

#include <algorithm>
#include <cmath>

namespace zorvat::tool {

ReachableSpace::ReachableSpace(engine::Vector2 halfSize, float radius, float cell)
    : radius_(radius), cell_(cell) {
    // The screen's wall keeps the avatar's circle inside the play area.
    const engine::Vector2 room{std::max(halfSize.x - radius, 0.0f), std::max(halfSize.y - radius, 0.0f)};
    // The grid is centred on the origin. With halfSize.x 1, radius 0.25 and cell 0.125, room.x is
    // 0.75, which gives 1.5 / 0.125 + 1 = 13 columns from -0.75 to 0.75.
    columns_ = static_cast<int>(std::floor(2 * room.x / cell)) + 1;
    rows_ = static_cast<int>(std::floor(2 * room.y / cell)) + 1;
    origin_ = {-(columns_ - 1) * cell / 2, -(rows_ - 1) * cell / 2};
    words_ = (columns_ + 63) / 64;
    const std::size_t size = static_cast<std::size_t>(words_) * static_cast<std::size_t>(rows_);
    full_.assign(size, ~std::uint64_t{0});
    // Clears the padding bits past the last column: 70 columns take two words, spare is 58, and
    // the last word keeps its low 6 bits. Step relies on this mask to drop bits shifted beyond the
    // edge.
    if (const int spare = words_ * 64 - columns_; spare > 0)
        for (int y = 0; y < rows_; ++y) full_[static_cast<std::size_t>(y * words_ + words_ - 1)] >>= spare;
    reach_.assign(size, 0);
    spread_ = free_ = scratch_ = reach_;
}

engine::Vector2 ReachableSpace::Center(int x, int y) const {
    return {origin_.x + x * cell_, origin_.y + y * cell_};
}

// Column 70 is bit 6 of the row's second word. Nothing is checked here, so x and y must lie on the
// grid.
bool ReachableSpace::Test(const std::vector<std::uint64_t>& bits, int x, int y) const {
    return (bits[static_cast<std::size_t>(y * words_ + x / 64)] >> (x % 64)) & 1;
}

void ReachableSpace::Clear(std::vector<std::uint64_t>& bits, int x, int y) const {
    bits[static_cast<std::size_t>(y * words_ + x / 64)] &= ~(std::uint64_t{1} << (x % 64));
}

void ReachableSpace::CellsNear(const HarmShape& shape, int& x0, int& y0, int& x1, int& y1) const {
    engine::Vector2 low, high;
    shape.Bounds(low, high);
    // Rounding up at the low side and down at the high side keeps only centres inside the widened
    // box. A shape wholly off the grid gives a first index above the last, and the callers' loops
    // do not run.
    x0 = std::max(0, static_cast<int>(std::ceil((low.x - radius_ - origin_.x) / cell_)));
    y0 = std::max(0, static_cast<int>(std::ceil((low.y - radius_ - origin_.y) / cell_)));
    x1 = std::min(columns_ - 1, static_cast<int>(std::floor((high.x + radius_ - origin_.x) / cell_)));
    y1 = std::min(rows_ - 1, static_cast<int>(std::floor((high.y + radius_ - origin_.y) / cell_)));
}

void ReachableSpace::Place(engine::Vector2 at) {
    std::fill(reach_.begin(), reach_.end(), 0);
    // Takes the nearest cell; a position outside the grid lands on its border.
    const int x = std::clamp(static_cast<int>(std::lround((at.x - origin_.x) / cell_)), 0, columns_ - 1);
    const int y = std::clamp(static_cast<int>(std::lround((at.y - origin_.y) / cell_)), 0, rows_ - 1);
    reach_[static_cast<std::size_t>(y * words_ + x / 64)] |= std::uint64_t{1} << (x % 64);
}

bool ReachableSpace::Step(float reach, const std::vector<HarmShape>& harm) {
    // A square of k cells each way lies inside the circle of `reach` when k cells' diagonal fits;
    // the nearest neighbours at least, so that a slow sample still moves.
    const int k = std::max(1, static_cast<int>(std::floor(reach / (cell_ * std::sqrt(2.0f)))));
    // Along the rows first, one cell at a time, carrying across the words.
    scratch_ = reach_;
    for (int step = 0; step < k; ++step) {
        for (int y = 0; y < rows_; ++y) {
            std::uint64_t* row = &scratch_[static_cast<std::size_t>(y * words_)];
            std::uint64_t carryUp = 0;
            for (int w = 0; w < words_; ++w) {
                // The row is changed in place, so the old word is kept for its top bit, which the
                // next word needs as carryUp. The word after it is still unchanged when its lowest
                // bit is borrowed.
                const std::uint64_t here = row[w];
                const std::uint64_t next = w + 1 < words_ ? row[w + 1] : 0;
                row[w] = here | (here << 1) | carryUp | (here >> 1) | (next << 63);
                carryUp = here >> 63;
            }
        }
    }
    // Then across the rows.
    for (int y = 0; y < rows_; ++y)
        for (int w = 0; w < words_; ++w) {
            std::uint64_t bits = 0;
            // Joining the widened rows up to k away completes the square of 2k + 1 cells each way,
            // cut off at the grid's edges.
            for (int d = std::max(0, y - k); d <= std::min(rows_ - 1, y + k); ++d)
                bits |= scratch_[static_cast<std::size_t>(d * words_ + w)];
            const std::size_t i = static_cast<std::size_t>(y * words_ + w);
            spread_[i] = bits & full_[i];
        }

    // Rebuilt from the full grid each time: harm from earlier steps blocks nothing now.
    free_ = full_;
    for (const HarmShape& shape : harm) {
        int x0, y0, x1, y1;
        CellsNear(shape, x0, y0, x1, y1);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                if (Test(free_, x, y) && shape.Touches(Center(x, y), radius_)) Clear(free_, x, y);
    }
    bool any = false;
    for (std::size_t i = 0; i < reach_.size(); ++i) {
        // Once this leaves no bit set, later steps stay empty until Place or ReachEverywhere fills
        // reach_ again.
        reach_[i] = spread_[i] & free_[i];
        any = any || reach_[i] != 0;
    }
    return any;
}

// Tests against spread_, not reach_, which has already lost the covered cells. Several shapes may
// thus claim the same cell.
bool ReachableSpace::TookReachablePlace(const HarmShape& shape) const {
    int x0, y0, x1, y1;
    CellsNear(shape, x0, y0, x1, y1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (Test(spread_, x, y) && shape.Touches(Center(x, y), radius_)) return true;
    return false;
}

}  // namespace zorvat::tool
