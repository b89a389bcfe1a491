// The bot's buckets of harmful shapes: every shape within the reach of a place is among those of
// its cell, however the shape lies (a disc, a thick segment, a polygon across many cells, one at
// the rim or off the grid).
#include "game/run/sight_grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/run/hazard_sight.h"

namespace {

using engine::Vector2;
using ZorvatGameplay::SightGrid;
using ZorvatGameplay::SightShape;

SightShape Disc(Vector2 centre, float radius) {
    SightShape s;
    s.kind = SightShape::Kind::Circle;
    s.points[0] = s.centre = centre;
    s.radius = s.reach = radius;
    return s;
}

SightShape Segment(Vector2 a, Vector2 b, float radius) {
    SightShape s;
    s.kind = SightShape::Kind::Segment;
    s.points[0] = a;
    s.points[1] = b;
    s.radius = radius;
    return s;
}

SightShape Box(Vector2 low, Vector2 high) {
    SightShape s;
    s.kind = SightShape::Kind::Convex;
    s.count = 4;
    s.points[0] = low;
    s.points[1] = {high.x, low.y};
    s.points[2] = high;
    s.points[3] = {low.x, high.y};
    return s;
}

TEST(SightGrid, EveryShapeWithinReachOfAPlaceIsAmongItsCellsShapes) {
    const std::vector<SightShape> shapes = {
        Disc({0.3f, 0.2f}, 0.2f),             // a bullet
        Segment({-7, -3}, {-2, 1.5f}, 0.3f),  // a thick slanted bar
        Box({-8.9f, 1.3f}, {8.9f, 2.5f}),     // a band across the screen
        Disc({9.4f, -5.2f}, 0.5f),            // at the rim, past the corner
        Box({-30, -30}, {-29, -29}),          // far off the grid
        Disc({4.0f, -1.0f}, 0.0f),            // a point
    };
    constexpr float kReach = 1.25f;
    SightGrid grid;
    grid.Build(shapes, kReach);
    int checked = 0;
    for (float y = -5.5f; y <= 5.5f; y += 0.1f)
        for (float x = -9.5f; x <= 9.5f; x += 0.1f) {
            const auto near = grid.Near({x, y});
            for (std::size_t i = 0; i < shapes.size(); ++i) {
                if (shapes[i].Distance({x, y}) > kReach) continue;
                ++checked;
                ASSERT_NE(std::find(near.begin(), near.end(), i), near.end())
                    << "shape " << i << " is within reach of (" << x << ", " << y << ")";
            }
        }
    EXPECT_GT(checked, 1000);
    // Buckets keep far shapes out: the bullet is not among the shapes of the far corner.
    const auto corner = grid.Near({-9, -5});
    EXPECT_EQ(std::find(corner.begin(), corner.end(), 0), corner.end());
    // A rebuild replaces the buckets.
    grid.Build(std::vector<SightShape>{Disc({0, 0}, 0.1f)}, kReach);
    EXPECT_EQ(grid.Near({0, 0}).size(), 1u);
    EXPECT_TRUE(grid.Near({5, 3}).empty());
}

}  // namespace
