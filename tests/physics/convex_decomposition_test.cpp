// Splitting outlines into the convex pieces that the physics world can hold.
#include "engine/physics/convex_decomposition.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using engine::ConvexPieces;
using engine::Vector2;

// Shoelace sum over the closed outline: the modulo joins the last corner back to the first. The
// sign carries the winding, positive for counter-clockwise. The unit square gives 0 + 1 + 1 + 0 =
// 2, halved to 1; walked the other way it gives -1.
float SignedArea(std::span<const Vector2> p) {
    float a = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Vector2 u = p[i], v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return a / 2;
}

struct Case {
    const char* name;
    std::vector<Vector2> path;
    float area;     // area the pieces must cover
    int maxPieces;  // at most this many pieces (0: none at all)
};

class Decomposition : public ::testing::TestWithParam<Case> {};

TEST_P(Decomposition, PiecesAreSmallConvexAndCoverThePolygon) {
    const Case& c = GetParam();
    ConvexPieces pieces;
    pieces.AddPolygon(c.path);
    EXPECT_LE(pieces.Count(), c.maxPieces);
    // A limit of 0 means the outline must yield nothing, so the checks below, which need at least
    // one piece, don't apply.
    if (c.maxPieces == 0) return;
    EXPECT_GE(pieces.Count(), 1);
    float total = 0;
    for (int i = 0; i < pieces.Count(); ++i) {
        const auto piece = pieces.Piece(i);
        ASSERT_GE(piece.size(), 3u);
        ASSERT_LE(piece.size(), static_cast<std::size_t>(ConvexPieces::kMaxPieceVertices));
        for (std::size_t k = 0; k < piece.size(); ++k) {
            const Vector2 a = piece[k], b = piece[(k + 1) % piece.size()], d = piece[(k + 2) % piece.size()];
            // Cross product of the edge a-b with a-d: positive for a left turn, so a
            // counter-clockwise convex piece has no negative one. For (0,0), (1,0), (1,1) it is 1.
            // The small negative bound lets rounding on nearly straight corners pass.
            EXPECT_GE((b.x - a.x) * (d.y - a.y) - (b.y - a.y) * (d.x - a.x), -1e-5f)
                << "piece " << i << " not convex";
        }
        const float area = SignedArea(piece);
        EXPECT_GT(area, 0) << "piece " << i << " not counter-clockwise";
        total += area;
    }
    // A gap between pieces lowers the sum and an overlap raises it. Since a piece must have
    // positive area, one with reversed winding can't quietly cancel another.
    EXPECT_NEAR(total, c.area, 1e-4f);
}

std::vector<Vector2> RegularPolygon(int n, float radius, bool clockwise) {
    std::vector<Vector2> p;
    for (int i = 0; i < n; ++i) {
        // Counting down from n keeps the same starting corner: for n = 12 the clockwise walk
        // begins at 360 degrees, then 330.
        const float a = 2 * 3.14159265f * static_cast<float>(clockwise ? n - i : i) / static_cast<float>(n);
        p.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    return p;
}

// A five-pointed star: concave at every inner corner.
std::vector<Vector2> Star() {
    std::vector<Vector2> p;
    for (int i = 0; i < 10; ++i) {
        const float a = 2 * 3.14159265f * static_cast<float>(i) / 10.0f, r = i % 2 ? 0.4f : 1.0f;
        p.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return p;
}

// Clockwise outlines negate SignedArea because the expected area is positive. Notched is a 1 x 2
// rectangle less a triangle of 0.5, hence 1.5.
INSTANTIATE_TEST_SUITE_P(
    Outlines, Decomposition,
    ::testing::Values(
        Case{"Square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1, 1},
        Case{"ClockwiseSquare", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 1, 1},
        Case{"RepeatsAndCollinearPoints", {{0, 0}, {0.5f, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}, 1, 1},
        Case{"LShape", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 3, 2},
        Case{"Notched", {{-0.5f, -1}, {0.5f, -1}, {0.5f, 1}, {-0.5f, 1}, {0, 0}}, 1.5f, 2},
        Case{"Star", Star(), SignedArea(Star()), 10},
        Case{"TwelveGon", RegularPolygon(12, 1, false), SignedArea(RegularPolygon(12, 1, false)), 3},
        Case{"ClockwiseTwelveGon", RegularPolygon(12, 1, true), -SignedArea(RegularPolygon(12, 1, true)), 3},
        Case{"Line", {{0, 0}, {1, 1}, {2, 2}}, 0, 0}, Case{"TwoPoints", {{0, 0}, {1, 0}}, 0, 0},
        Case{"NotANumber", {{0, 0}, {1, 0}, {NAN, 1}}, 0, 0}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(Decomposition, PathsAccumulateUntilCleared) {
    ConvexPieces pieces;
    const std::vector<Vector2> square{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    pieces.AddPolygon(square);
    pieces.AddPolygon(square);
    EXPECT_EQ(pieces.Count(), 2);
    pieces.Clear();
    EXPECT_EQ(pieces.Count(), 0);
}

}  // namespace
