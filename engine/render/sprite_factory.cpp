/*
 * Defines the built-in shapes, heads and wings as distance functions, packs them into one atlas
 * texture and makes a sprite of each. The Add functions fill a list of definitions, PlacedShapes
 * gives them rectangles in list order, and the factory's constructor joins those rectangles with
 * atlas pixels that are either read from a file or painted on the spot. The rectangles come from
 * the definitions in both cases, so a stored atlas fits only while the order, sizes and
 * resolutions here stay as they were when it was written. Sprites share the atlas, and Get finds
 * them by name.
 */
#include "engine/render/sprite_factory.h"

#include <cmath>
#include <functional>
#include <optional>

#include "engine/core/log.h"
#include "engine/render/shape_painter.h"
#include "engine/render/texture_file.h"
#include "engine/store/resource_store.h"

namespace engine {
namespace {

using shape::Painter;
using Paths = std::vector<std::vector<Vector2>>;

// The padding surrounds each rectangle, so neighbours in a row are 4 pixels apart and linear
// filtering at an edge does not pick up the next picture.
constexpr int kAtlasWidth = 2048, kAtlasHeight = 1024, kPadding = 2;

// One picture before it is placed. The definitions below fill it by position, so the order of the
// fields matters. `paint` is called later than the function that builds it returns, so it must own
// whatever it captures.
struct ShapeDef {
    std::string name;
    Vector2 size;  // units
    Vector2 pivot{0.5f, 0.5f};
    Sprite::Border border;  // units
    std::function<void(Painter&)> paint;
    // Several paths describe a shape that is concave or has a hole, one convex piece each.
    Paths outlines;  // empty: the hull of the opaque pixels
    float pixelsPerUnit = SpriteFactory::kPixelsPerUnit;
    bool ownColours = false;  // a coloured picture rather than a white shape
};

constexpr Color kWhite{1, 1, 1, 1};

// Evaluates a shape turned by `degrees` about `centre`.
Vector2 Turn(Vector2 p, Vector2 centre, float degrees) {
    // The sample point turns backwards, which makes the shape appear turned forwards.
    return centre + math::Rotate(p - centre, -degrees);
}
// Evaluates a right-hand shape on both sides of the y axis.
Vector2 BothSides(Vector2 p) {
    // A sample at (-0.3, 0.1) is evaluated at (0.3, 0.1), so a shape described for positive x
    // appears on the left as well. Any Turn has to come after this fold, so that the left side
    // leans the opposite way.
    return {std::fabs(p.x), p.y};
}

// Counter-clockwise outline from the bottom right corner, with segments + 1 points per corner; the
// straight sides are simply the gaps between corners. Half 0.5, radius 0.2 and 4 segments give 20
// points, starting at (0.3, -0.5) and reaching (0.5, -0.3) at the end of the first corner.
std::vector<Vector2> RoundedRect(Vector2 half, float radius, int segments) {
    std::vector<Vector2> points;
    const Vector2 centres[4] = {{half.x - radius, -half.y + radius},
                                {half.x - radius, half.y - radius},
                                {-half.x + radius, half.y - radius},
                                {-half.x + radius, -half.y + radius}};
    for (int c = 0; c < 4; ++c)
        for (int i = 0; i <= segments; ++i) {
            // Corner c starts at -90 + 90 * c degrees, where the previous one ended, so the
            // direction of the outline runs on without a jump.
            const float a = (-90.0f + 90.0f * c + 90.0f * static_cast<float>(i) / segments) * math::kDegToRad;
            points.push_back({centres[c].x + radius * std::cos(a), centres[c].y + radius * std::sin(a)});
        }
    return points;
}

// Splits a ring into four-sided pieces, since one simple outline cannot leave the hole open. With
// 16 pieces each covers 22.5 degrees, and neighbours share their end points. The corners run
// inner, outer, outer, inner, which is counter-clockwise.
Paths RingPieces(float outer, float inner, int pieces) {
    Paths paths;
    for (int i = 0; i < pieces; ++i) {
        const float a0 = 360.0f * static_cast<float>(i) / pieces * math::kDegToRad;
        const float a1 = 360.0f * static_cast<float>(i + 1) / pieces * math::kDegToRad;
        paths.push_back({{inner * std::cos(a0), inner * std::sin(a0)},
                         {outer * std::cos(a0), outer * std::sin(a0)},
                         {outer * std::cos(a1), outer * std::sin(a1)},
                         {inner * std::cos(a1), inner * std::sin(a1)}});
    }
    return paths;
}

// Ten points 36 degrees apart, counter-clockwise from the top tip at (0, outer); even indices are
// tips and odd ones the notches between them.
std::vector<Vector2> StarPoints(float outer, float inner) {
    std::vector<Vector2> points;
    for (int i = 0; i < 10; ++i) {
        const float r = i % 2 == 0 ? outer : inner;
        const float a = (90.0f + 36.0f * static_cast<float>(i)) * math::kDegToRad;
        points.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return points;
}

// The star as five convex kites around its centre.
Paths StarKites(float outer, float inner) {
    // Each kite joins the centre, the notch before a tip, the tip and the notch after it. For i =
    // 0 the notch before is index 9, for i = 1 it is 11 % 10 = 1, which is also the notch after
    // the first tip.
    const std::vector<Vector2> p = StarPoints(outer, inner);
    Paths kites;
    for (int i = 0; i < 5; ++i) kites.push_back({{0, 0}, p[(2 * i + 9) % 10], p[2 * i], p[2 * i + 1]});
    return kites;
}

Color Rgb(float r, float g, float b, float a = 1) {
    return {r, g, b, a};
}

// Appends the white shapes that are meant to be tinted. Coordinates are sprite units around the
// pivot, so they must stay within the given size. Outlines are written separately from the
// painting, so a changed radius or corner has to be changed in both.
void AddShapes(std::vector<ShapeDef>& defs) {
    using namespace shape;
    // A constant distance of -1 lies inside everywhere, so there is no antialiased edge at all. At
    // 8 pixels per unit it takes just 8 by 8 pixels.
    defs.push_back({"White",
                    {1, 1},
                    {0.5f, 0.5f},
                    {},
                    [](Painter& p) { p.Fill([](Vector2) { return -1.0f; }, kWhite); },
                    {{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}},
                    8});
    defs.push_back({"Square",
                    {1, 1},
                    {0.5f, 0.5f},
                    {},
                    [](Painter& p) {
                        p.Fill([](Vector2 q) { return Box(q, {}, {0.5f, 0.5f}); }, kWhite);
                    },
                    {{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}}});
    // A frame of a square; sliced, its sides keep their thickness as it grows.
    defs.push_back({"SquareFrame",
                    {1, 1},
                    {0.5f, 0.5f},
                    {0.15f, 0.15f, 0.15f, 0.15f},
                    [](Painter& p) {
                        p.Fill(
                            [](Vector2 q) {
                                // Subtract takes the larger of the outer distance and the negated
                                // inner one. At (0.4, 0) these are -0.1 and -0.05, which is
                                // inside; at the centre they are -0.5 and 0.35, which is outside.
                                // The outlines below are four bars that tile the frame without
                                // overlapping: top and bottom have the full width, and the sides
                                // fit between them.
                                return Subtract(Box(q, {}, {0.5f, 0.5f}), Box(q, {}, {0.35f, 0.35f}));
                            },
                            kWhite);
                    },
                    {{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, -0.35f}, {-0.5f, -0.35f}},
                     {{0.35f, -0.35f}, {0.5f, -0.35f}, {0.5f, 0.35f}, {0.35f, 0.35f}},
                     {{-0.5f, 0.35f}, {0.5f, 0.35f}, {0.5f, 0.5f}, {-0.5f, 0.5f}},
                     {{-0.5f, -0.35f}, {-0.35f, -0.35f}, {-0.35f, 0.35f}, {-0.5f, 0.35f}}}});
    // The borders equal the corner radius, so nine-slicing keeps the round corners in the
    // unstretched parts.
    defs.push_back({"RoundedSquare",
                    {1, 1},
                    {0.5f, 0.5f},
                    {0.2f, 0.2f, 0.2f, 0.2f},
                    [](Painter& p) {
                        p.Fill([](Vector2 q) { return Box(q, {}, {0.5f, 0.5f}, 0.2f); }, kWhite);
                    },
                    {RoundedRect({0.5f, 0.5f}, 0.2f, 4)}});
    defs.push_back({"Circle",
                    {1, 1},
                    {0.5f, 0.5f},
                    {},
                    [](Painter& p) { p.Fill([](Vector2 q) { return Circle(q, {}, 0.5f); }, kWhite); },
                    {RegularPolygon({}, 0.5f, 24)}});
    // The radii are repeated for the outline pieces and must match the painted ones. The outer
    // radius of 0.49 leaves 0.01 units to the rectangle's edge.
    defs.push_back({"Ring",
                    {1, 1},
                    {0.5f, 0.5f},
                    {},
                    [](Painter& p) {
                        p.Fill([](Vector2 q) { return Subtract(Circle(q, {}, 0.49f), Circle(q, {}, 0.37f)); },
                               kWhite);
                    },
                    RingPieces(0.49f, 0.37f, 16)});
    // Equilateral, pointing along positive x: its corners lie 0.5 from the origin at 0, 120 and
    // 240 degrees.
    const std::vector<Vector2> triangle{{0.5f, 0}, {-0.25f, 0.433f}, {-0.25f, -0.433f}};
    defs.push_back(
        {"Triangle",
         {1, 1},
         {0.5f, 0.5f},
         {},
         [triangle](Painter& p) { p.Fill([&](Vector2 q) { return Polygon(q, triangle); }, kWhite); },
         {triangle}});
    // The dart has a notch at (-0.2, 0), so physics gets two convex triangles that meet along y =
    // 0. The picture uses the whole dart, which leaves no antialiased seam along that line.
    const std::vector<Vector2> upper{{0.48f, 0}, {-0.45f, 0.45f}, {-0.2f, 0}};
    const std::vector<Vector2> lower{{0.48f, 0}, {-0.2f, 0}, {-0.45f, -0.45f}};
    const std::vector<Vector2> dart{{0.48f, 0}, {-0.45f, 0.45f}, {-0.2f, 0}, {-0.45f, -0.45f}};
    defs.push_back({"Arrow",
                    {1, 1},
                    {0.5f, 0.5f},
                    {},
                    [dart](Painter& p) { p.Fill([&](Vector2 q) { return Polygon(q, dart); }, kWhite); },
                    {upper, lower}});
    defs.push_back({"Dot",
                    {0.5f, 0.5f},
                    {0.5f, 0.5f},
                    {},
                    [](Painter& p) { p.Fill([](Vector2 q) { return Circle(q, {}, 0.25f); }, kWhite); },
                    {RegularPolygon({}, 0.25f, 16)}});
    // Right half circle from -90 to 90 degrees, then the left one from 90 to 270: 18 points,
    // counter-clockwise, none of them repeated.
    std::vector<Vector2> stadium;
    for (int i = 0; i <= 8; ++i) {
        const float a = (-90.0f + 180.0f * static_cast<float>(i) / 8) * math::kDegToRad;
        stadium.push_back({0.5f + 0.5f * std::cos(a), 0.5f * std::sin(a)});
    }
    for (int i = 0; i <= 8; ++i) {
        const float a = (90.0f + 180.0f * static_cast<float>(i) / 8) * math::kDegToRad;
        stadium.push_back({-0.5f + 0.5f * std::cos(a), 0.5f * std::sin(a)});
    }
    // A line from -0.5 to 0.5 with radius 0.5 fills the 2 by 1 rectangle. The side borders of 0.5
    // hold the round ends, so slicing stretches the middle in width; without top and bottom
    // borders the height scales as a whole.
    defs.push_back({"Capsule",
                    {2, 1},
                    {0.5f, 0.5f},
                    {0.5f, 0, 0.5f, 0},
                    [](Painter& p) {
                        p.Fill([](Vector2 q) { return Segment(q, {-0.5f, 0}, {0.5f, 0}, 0.5f); }, kWhite);
                    },
                    {stadium}});
    defs.push_back(
        {"Squid",
         {1, 1},
         {0.5f, 0.5f},
         {},
         [](Painter& p) {
             p.Fill(
                 [](Vector2 q) {
                     // The body reaches from x -0.24 to 0.48, so the tentacles, which start at x
                     // -0.1, are rooted inside it and merge without a gap.
                     float d = Ellipse(q, {0.12f, 0}, {0.36f, 0.3f});
                     for (int i = -1; i <= 1; ++i) {
                         const float y = 0.17f * static_cast<float>(i);
                         // Shifting the sample instead of the segment bends a straight tentacle
                         // into a wave of up to 0.05 units. Adding i to the phase keeps the three
                         // from swaying in step.
                         const float wave = 0.05f * std::sin((q.x + 0.5f) * 12.0f + static_cast<float>(i));
                         // The 0.6 draws the roots together: the upper tentacle runs from y 0.102
                         // at the body to y 0.17 at its tip.
                         d = Union(d, Segment({q.x, q.y - wave}, {-0.1f, y * 0.6f}, {-0.44f, y}, 0.055f));
                     }
                     // Eyes are holes so that the tint shows the background through them.
                     d = Subtract(d, Circle(q, {0.28f, 0.11f}, 0.06f));
                     return Subtract(d, Circle(q, {0.28f, -0.11f}, 0.06f));
                 },
                 kWhite);
         },
         {}});
    const std::vector<Vector2> diamond{{0.5f, 0}, {0, 0.5f}, {-0.5f, 0}, {0, -0.5f}};
    defs.push_back({"Diamond",
                    {1, 1},
                    {0.5f, 0.5f},
                    {},
                    [diamond](Painter& p) { p.Fill([&](Vector2 q) { return Polygon(q, diamond); }, kWhite); },
                    {diamond}});
    // The star is concave, so its outlines are the kites; both calls need the same radii.
    const std::vector<Vector2> star = StarPoints(0.5f, 0.21f);
    defs.push_back({"Star",
                    {1, 1},
                    {0.5f, 0.5f},
                    {},
                    [star](Painter& p) { p.Fill([&](Vector2 q) { return Polygon(q, star); }, kWhite); },
                    StarKites(0.5f, 0.21f)});
    // The pivot is at the middle of the base, so y runs from 0 to 1 and the sprite grows upwards
    // from its position. There is no bottom border, since the base has no corners to preserve. The
    // outline is the full rectangle and does not follow the rounded top corners.
    defs.push_back({"WaveColumn",
                    {1, 1},
                    {0.5f, 0},
                    {0.3f, 0, 0.3f, 0.3f},
                    [](Painter& p) {
                        p.Fill([](Vector2 q) { return Box(q, {0, 0.5f}, {0.5f, 0.5f}, 0.3f); }, kWhite);
                        // Square base: the column grows out of the screen's edge.
                        p.Fill([](Vector2 q) { return Box(q, {0, 0.25f}, {0.5f, 0.25f}); }, kWhite);
                    },
                    {{{-0.5f, 0}, {0.5f, 0}, {0.5f, 1}, {-0.5f, 1}}}});
    // The pivot is on the base, so the origin is the middle of the lower side and the tip is at
    // (0, 1).
    const std::vector<Vector2> spike{{-0.5f, 0}, {0.5f, 0}, {0, 1}};
    defs.push_back({"Spike",
                    {1, 1},
                    {0.5f, 0},
                    {},
                    [spike](Painter& p) { p.Fill([&](Vector2 q) { return Polygon(q, spike); }, kWhite); },
                    {spike}});
    defs.push_back({"CheckpointDot",
                    {0.3f, 0.3f},
                    {0.5f, 0.5f},
                    {},
                    [](Painter& p) { p.Fill([](Vector2 q) { return Circle(q, {}, 0.14f); }, kWhite); },
                    {RegularPolygon({}, 0.14f, 12)}});
    // Three layers: a ring, a disc and a translucent cross. The outline is a single polygon of the
    // ring's outer radius, so for physics the gap between disc and ring counts as filled.
    defs.push_back({"EndPoint",
                    {1, 1},
                    {0.5f, 0.5f},
                    {},
                    [](Painter& p) {
                        p.Fill([](Vector2 q) { return Subtract(Circle(q, {}, 0.49f), Circle(q, {}, 0.39f)); },
                               kWhite);
                        p.Fill([](Vector2 q) { return Circle(q, {}, 0.24f); }, kWhite);
                        p.Fill(
                            [](Vector2 q) {
                                // Two thin bars turned by 45 degrees make a diagonal cross. Its
                                // arms reach 0.3, past the disc's edge at 0.24 but short of the
                                // ring's inner edge at 0.39.
                                const Vector2 t = Turn(q, {}, 45);
                                return Union(Box(t, {}, {0.3f, 0.025f}), Box(t, {}, {0.025f, 0.3f}));
                            },
                            Rgb(1, 1, 1, 0.55f));
                    },
                    {RegularPolygon({}, 0.49f, 24)}});
}

// Appends twelve coloured head pictures. They have no borders and no outlines of their own, so the
// factory derives a hull from the painted pixels. Drawing has to stay within 0.5 of the centre in
// x and 0.375 in y.
void AddHeads(std::vector<ShapeDef>& defs) {
    using namespace shape;
    const Vector2 size{1, 0.75f};
    using PaintFn = std::function<void(Painter&)>;
    // The position in this array decides the name: entry 0 becomes HeadName(1). Reordering entries
    // therefore changes which picture a name gives. Within an entry, later fills lie over earlier
    // ones.
    const PaintFn heads[12] = {
        [](Painter& p) {  // crown
            const std::vector<Vector2> crown{{-0.45f, -0.3f}, {0.45f, -0.3f},  {0.45f, 0.25f}, {0.22f, 0.02f},
                                             {0, 0.33f},      {-0.22f, 0.02f}, {-0.45f, 0.25f}};
            p.Fill([&](Vector2 q) { return Polygon(q, crown); }, Rgb(1, 0.8f, 0.2f));
            for (float x : {-0.25f, 0.0f, 0.25f})
                p.Fill([x](Vector2 q) { return Circle(q, {x, -0.17f}, 0.07f); }, Rgb(0.85f, 0.15f, 0.3f));
        },
        [](Painter& p) {  // horns
            const std::vector<Vector2> horn{
                {0.12f, -0.33f}, {0.38f, -0.33f}, {0.46f, 0.1f}, {0.36f, 0.35f}, {0.3f, 0.05f}};
            p.Fill([&](Vector2 q) { return Polygon(BothSides(q), horn); }, Rgb(0.95f, 0.9f, 0.8f));
        },
        [](Painter& p) {  // halo
            p.Fill(
                [](Vector2 q) {
                    // The smaller ellipse cut from the larger leaves a band 0.13 wide at the sides
                    // and 0.1 at top and bottom.
                    return Subtract(Ellipse(q, {0, 0.05f}, {0.46f, 0.2f}),
                                    Ellipse(q, {0, 0.05f}, {0.33f, 0.1f}));
                },
                Rgb(1, 0.93f, 0.35f));
        },
        [](Painter& p) {  // cap
            p.Fill(
                [](Vector2 q) {
                    // The second term is a half-plane that is negative above y = -0.22, so the
                    // intersection keeps the upper half of the disc. At y = 0 it is -0.22, inside;
                    // at y = -0.3 it is 0.08, outside.
                    return Intersect(Circle(q, {0, -0.22f}, 0.4f), -0.22f - q.y);
                },
                Rgb(0.9f, 0.25f, 0.25f));
            p.Fill(
                [](Vector2 q) {
                    return Box(q, {0.22f, -0.25f}, {0.26f, 0.05f}, 0.04f);
                },
                Rgb(0.7f, 0.15f, 0.15f));
            p.Fill([](Vector2 q) { return Circle(q, {0, 0.19f}, 0.06f); }, kWhite);
        },
        [](Painter& p) {  // antenna
            p.Fill(
                [](Vector2 q) {
                    return Segment(q, {0, -0.36f}, {0.05f, 0.12f}, 0.035f);
                },
                Rgb(0.7f, 0.7f, 0.75f));
            p.Fill([](Vector2 q) { return Circle(q, {0.06f, 0.2f}, 0.12f); }, Rgb(1, 0.3f, 0.35f));
        },
        [](Painter& p) {  // cat ears
            const std::vector<Vector2> ear{{0.05f, -0.35f}, {0.46f, -0.35f}, {0.36f, 0.33f}};
            const std::vector<Vector2> inner{{0.14f, -0.3f}, {0.39f, -0.3f}, {0.33f, 0.13f}};
            p.Fill([&](Vector2 q) { return Polygon(BothSides(q), ear); }, Rgb(1, 0.6f, 0.2f));
            p.Fill([&](Vector2 q) { return Polygon(BothSides(q), inner); }, Rgb(1, 0.75f, 0.8f));
        },
        [](Painter& p) {  // top hat
            p.Fill(
                [](Vector2 q) {
                    return Box(q, {0, 0.05f}, {0.26f, 0.29f}, 0.02f);
                },
                Rgb(0.18f, 0.18f, 0.22f));
            p.Fill(
                [](Vector2 q) {
                    return Box(q, {0, -0.3f}, {0.46f, 0.05f}, 0.04f);
                },
                Rgb(0.18f, 0.18f, 0.22f));
            // Painted after the crown and with the same half-width of 0.26, so the band ends flush
            // with the hat's sides.
            p.Fill([](Vector2 q) { return Box(q, {0, -0.15f}, {0.26f, 0.05f}); }, Rgb(0.85f, 0.2f, 0.25f));
        },
        [](Painter& p) {  // bow
            const std::vector<Vector2> wing{{0.05f, 0}, {0.45f, 0.26f}, {0.45f, -0.26f}};
            // Taking 0.03 off the distance moves the edge outwards by that much and rounds the
            // corners, so the wing ends at x 0.48 instead of 0.45.
            p.Fill([&](Vector2 q) { return Polygon(BothSides(q), wing) - 0.03f; }, Rgb(1, 0.45f, 0.7f));
            // The knot comes last and covers the place where the two wings meet.
            p.Fill([](Vector2 q) { return Circle(q, {}, 0.1f); }, Rgb(0.85f, 0.25f, 0.5f));
        },
        [](Painter& p) {  // mohawk
            std::vector<Vector2> comb{{-0.36f, -0.34f}, {0.36f, -0.34f}};
            // Counts down so that the teeth go from right to left, continuing counter-clockwise
            // from the lower right corner; counting up would make the outline cross itself.
            for (int i = 4; i >= 0; --i) {
                const float x = -0.32f + 0.16f * static_cast<float>(i);
                comb.push_back({x + 0.04f, -0.05f});
                // The middle tooth is tallest: the tips are at 0.3 for i = 2, 0.22 for its
                // neighbours and 0.14 at the ends.
                comb.push_back({x + 0.02f, 0.3f - 0.08f * std::fabs(static_cast<float>(i) - 2)});
                comb.push_back({x - 0.06f, -0.05f});
            }
            p.Fill([&](Vector2 q) { return Polygon(q, comb); }, Rgb(0.3f, 0.85f, 0.35f));
        },
        [](Painter& p) {  // propeller cap
            p.Fill(
                [](Vector2 q) {
                    return Intersect(Circle(q, {0, -0.34f}, 0.36f), -0.34f - q.y);
                },
                Rgb(0.25f, 0.5f, 1));
            p.Fill([](Vector2 q) { return Segment(q, {0, 0}, {0, 0.16f}, 0.03f); }, Rgb(0.6f, 0.6f, 0.65f));
            p.Fill(
                [](Vector2 q) {
                    // The ellipse spans x 0 to 0.4, so the blade and its mirror image touch at the
                    // shaft.
                    return Ellipse(BothSides(q), {0.2f, 0.2f}, {0.2f, 0.06f});
                },
                Rgb(1, 0.85f, 0.2f));
        },
        [](Painter& p) {  // sprout
            p.Fill(
                [](Vector2 q) {
                    return Segment(q, {0, -0.36f}, {0, 0.05f}, 0.035f);
                },
                Rgb(0.35f, 0.65f, 0.25f));
            p.Fill(
                [](Vector2 q) {
                    // The centre is given to both Turn and Ellipse; with different values the leaf
                    // would move away from its place as it turns.
                    return Ellipse(Turn(q, {0.17f, 0.12f}, 25), {0.17f, 0.12f}, {0.18f, 0.09f});
                },
                Rgb(0.45f, 0.85f, 0.3f));
            p.Fill(
                [](Vector2 q) {
                    return Ellipse(Turn(q, {-0.15f, 0.2f}, -30), {-0.15f, 0.2f}, {0.16f, 0.08f});
                },
                Rgb(0.45f, 0.85f, 0.3f));
        },
        [](Painter& p) {  // wizard hat
            const std::vector<Vector2> cone{{-0.32f, -0.27f}, {0.32f, -0.27f}, {0.08f, 0.36f}};
            p.Fill([&](Vector2 q) { return Polygon(q, cone); }, Rgb(0.5f, 0.3f, 0.85f));
            p.Fill(
                [](Vector2 q) {
                    return Box(q, {0, -0.3f}, {0.46f, 0.05f}, 0.04f);
                },
                Rgb(0.4f, 0.22f, 0.7f));
            const std::vector<Vector2> star = StarPoints(0.1f, 0.045f);
            // StarPoints is centred on the origin, so subtracting the offset from the sample moves
            // the star to (0.02, -0.08).
            p.Fill([&](Vector2 q) { return Polygon(q - Vector2{0.02f, -0.08f}, star); }, Rgb(1, 0.9f, 0.3f));
        },
    };
    for (int i = 0; i < 12; ++i)
        defs.push_back({SpriteFactory::HeadName(i + 1), size, {0.5f, 0.5f}, {}, heads[i], {}});
}

// Appends twelve wing pairs, 2 by 1 units with the pivot between them. Most parts are described
// for the right wing and mirrored with BothSides, so x stays between 0 and 1. Like the heads, they
// get a single hull from their pixels, which also spans the space between left and right.
void AddWings(std::vector<ShapeDef>& defs) {
    using namespace shape;
    const Vector2 size{2, 1};
    using PaintFn = std::function<void(Painter&)>;
    // Builds a paint function for three overlapping feathers in two colours. The colours are
    // captured by copy because the result is called after this lambda has returned.
    auto feathers = [](Color edge, Color fill) {
        return [edge, fill](Painter& p) {
            // The first pass paints all three feathers enlarged by 0.03 in the edge colour, the
            // second their fills. Finishing one feather at a time would draw the next one's rim
            // over the previous fill.
            for (int pass = 0; pass < 2; ++pass)
                for (int i = 0; i < 3; ++i) {
                    // Angles 25, 0 and -25 degrees fan the feathers out, while the centres move
                    // down and the lengths shrink from 0.46 to 0.30.
                    const float angle = 25.0f - 25.0f * static_cast<float>(i);
                    const Vector2 c{0.5f - 0.04f * static_cast<float>(i),
                                    0.12f - 0.16f * static_cast<float>(i)};
                    const Vector2 r{0.46f - 0.08f * static_cast<float>(i), 0.12f};
                    const float grow = pass == 0 ? 0.03f : 0;
                    p.Fill([=](Vector2 q) { return Ellipse(Turn(BothSides(q), c, angle), c, r) - grow; },
                           pass == 0 ? edge : fill);
                }
        };
    };
    // Builds a paint function for a skin-like wing. `droop` lowers two points of the trailing
    // edge: 0.08 moves them from y 0.02 and -0.22 to -0.06 and -0.30.
    auto membrane = [](Color color, float droop) {
        return [color, droop](Painter& p) {
            const std::vector<Vector2> wing{{0.12f, 0.15f},         {0.55f, 0.42f}, {0.97f, 0.32f},
                                            {0.86f, 0.02f - droop}, {0.72f, 0.06f}, {0.62f, -0.22f - droop},
                                            {0.46f, -0.08f},        {0.3f, -0.26f}, {0.12f, -0.06f}};
            p.Fill([&](Vector2 q) { return Polygon(BothSides(q), wing); }, color);
            // A bar from the wing's first to its third point, in the same colour at 60 percent
            // brightness and fully opaque.
            p.Fill(
                [](Vector2 q) {
                    return Segment(BothSides(q), {0.12f, 0.15f}, {0.97f, 0.32f}, 0.025f);
                },
                Color{color.r * 0.6f, color.g * 0.6f, color.b * 0.6f, 1});
        };
    };
    // As with the heads, the position gives the name, starting from WingName(1).
    const PaintFn wings[12] = {
        feathers(Rgb(0.75f, 0.75f, 0.8f), Rgb(1, 1, 1)),
        membrane(Rgb(0.4f, 0.2f, 0.5f), 0),
        [](Painter& p) {  // butterfly
            p.Fill(
                [](Vector2 q) {
                    return Ellipse(BothSides(q), {0.45f, 0.17f}, {0.38f, 0.27f});
                },
                Rgb(1, 0.55f, 0.15f));
            p.Fill(
                [](Vector2 q) {
                    return Ellipse(BothSides(q), {0.36f, -0.22f}, {0.26f, 0.2f});
                },
                Rgb(1, 0.7f, 0.2f));
            p.Fill(
                [](Vector2 q) {
                    return Circle(BothSides(q), {0.55f, 0.22f}, 0.09f);
                },
                Rgb(0.2f, 0.2f, 0.3f));
            p.Fill(
                [](Vector2 q) {
                    return Circle(BothSides(q), {0.4f, -0.22f}, 0.06f);
                },
                Rgb(0.2f, 0.2f, 0.3f));
        },
        feathers(Rgb(1, 0.8f, 0.3f), Rgb(0.75f, 0.9f, 1)),
        [](Painter& p) {  // jet
            const std::vector<Vector2> wing{{0.1f, 0.12f}, {0.96f, -0.08f}, {0.96f, -0.2f}, {0.1f, -0.14f}};
            const std::vector<Vector2> fin{{0.7f, -0.05f}, {0.86f, 0.3f}, {0.92f, 0.3f}, {0.88f, -0.07f}};
            p.Fill([&](Vector2 q) { return Polygon(BothSides(q), wing); }, Rgb(0.6f, 0.65f, 0.7f));
            p.Fill([&](Vector2 q) { return Polygon(BothSides(q), fin); }, Rgb(0.85f, 0.3f, 0.25f));
        },
        membrane(Rgb(0.85f, 0.2f, 0.2f), 0.08f),
        [](Painter& p) {  // fairy
            p.Fill(
                [](Vector2 q) {
                    // The fold comes first and the turn second, so the left wing is a mirror
                    // image; the other way round the fold would act on an already turned point.
                    return Ellipse(Turn(BothSides(q), {0.4f, 0.18f}, 35), {0.4f, 0.18f}, {0.38f, 0.16f});
                },
                Rgb(0.5f, 0.95f, 1, 0.75f));
            p.Fill(
                [](Vector2 q) {
                    return Ellipse(Turn(BothSides(q), {0.32f, -0.18f}, -30), {0.32f, -0.18f}, {0.26f, 0.11f});
                },
                Rgb(0.7f, 0.8f, 1, 0.75f));
        },
        [](Painter& p) {  // leaves
            for (int i = 0; i < 2; ++i) {
                const Vector2 c{0.45f + 0.08f * static_cast<float>(i), 0.12f - 0.3f * static_cast<float>(i)};
                const float angle = 20.0f - 40.0f * static_cast<float>(i);
                p.Fill(
                    [=](Vector2 q) {
                        const Vector2 t = Turn(BothSides(q), c, angle);
                        // Two circles of radius 0.42, centred 0.3 below and above c, overlap in a
                        // pointed leaf. It is 0.42 - 0.3 = 0.12 thick on each side of its axis and
                        // about 0.294 long to each tip, so the vein of 0.28 painted next stays
                        // inside.
                        return Intersect(Circle(t, c + Vector2{0, -0.3f}, 0.42f),
                                         Circle(t, c + Vector2{0, 0.3f}, 0.42f));
                    },
                    Rgb(0.3f, 0.75f, 0.3f));
                p.Fill(
                    [=](Vector2 q) {
                        const Vector2 t = Turn(BothSides(q), c, angle);
                        return Segment(t, c - Vector2{0.28f, 0}, c + Vector2{0.28f, 0}, 0.012f);
                    },
                    Rgb(0.2f, 0.5f, 0.2f));
            }
        },
        [](Painter& p) {  // flames
            const std::vector<Vector2> outer{{0.1f, -0.3f},  {0.95f, 0.35f}, {0.7f, 0.05f},
                                             {0.85f, 0.02f}, {0.55f, -0.1f}, {0.6f, -0.3f}};
            const std::vector<Vector2> inner{{0.15f, -0.24f}, {0.7f, 0.15f}, {0.5f, -0.06f}, {0.45f, -0.24f}};
            p.Fill([&](Vector2 q) { return Polygon(BothSides(q), outer); }, Rgb(1, 0.4f, 0.1f));
            p.Fill([&](Vector2 q) { return Polygon(BothSides(q), inner); }, Rgb(1, 0.85f, 0.2f));
        },
        [](Painter& p) {  // ice crystals
            for (int i = 0; i < 3; ++i) {
                const Vector2 c{0.3f + 0.24f * static_cast<float>(i), 0.2f - 0.17f * static_cast<float>(i)};
                // The crystals shrink outwards with r of 0.2, 0.17 and 0.14, each standing 1.5
                // times as tall as it is wide.
                const float r = 0.2f - 0.03f * static_cast<float>(i);
                const std::vector<Vector2> d{
                    {c.x + r, c.y}, {c.x, c.y + r * 1.5f}, {c.x - r, c.y}, {c.x, c.y - r * 1.5f}};
                p.Fill([d](Vector2 q) { return Polygon(BothSides(q), d); }, Rgb(0.6f, 0.9f, 1, 0.9f));
            }
        },
        [](Painter& p) {  // mech
            for (int i = 0; i < 3; ++i) {
                // The plates get shorter downwards while their centres move out, so the outer ends
                // stay nearly in line at x 0.81, 0.80 and 0.79.
                const Vector2 c{0.45f + 0.05f * static_cast<float>(i), 0.18f - 0.18f * static_cast<float>(i)};
                const Vector2 half{0.36f - 0.06f * static_cast<float>(i), 0.065f};
                p.Fill([=](Vector2 q) { return Box(BothSides(q), c, half, 0.02f); }, Rgb(0.55f, 0.6f, 0.68f));
                p.Fill(
                    [=](Vector2 q) {
                        // The rivet sits 0.06 inside the plate's outer end, whatever the plate's
                        // length.
                        return Circle(BothSides(q), c + Vector2{half.x - 0.06f, 0}, 0.025f);
                    },
                    Rgb(0.3f, 0.32f, 0.38f));
            }
        },
        [](Painter& p) {  // rainbow
            const Color bands[3] = {Rgb(1, 0.3f, 0.3f), Rgb(1, 0.85f, 0.25f), Rgb(0.3f, 0.6f, 1)};
            for (int i = 0; i < 3; ++i) {
                const float r = 0.42f - 0.1f * static_cast<float>(i);
                p.Fill(
                    [r](Vector2 q) {
                        const Vector2 s = BothSides(q);
                        return Intersect(Subtract(Circle(s, {0.12f, -0.3f}, r + 0.05f),
                                                  Circle(s, {0.12f, -0.3f}, r - 0.04f)),
                                         Intersect(0.12f - s.x, -0.3f - s.y) * -1.0f);
                    },
                    bands[i]);
            }
        },
    };
    for (int i = 0; i < 12; ++i)
        defs.push_back({SpriteFactory::WingName(i + 1), size, {0.5f, 0.5f}, {}, wings[i], {}});
}

}  // namespace

// Built on the first call, which reads or paints the atlas and so costs more than later ones. The
// language guarantees a single construction even if threads arrive together.
const SpriteFactory& SpriteFactory::Shared() {
    static const SpriteFactory factory;
    return factory;
}

namespace {

// Every shape, heads and wings last, each with its place in the atlas (rows left to right).
struct PlacedShapes {
    std::vector<ShapeDef> defs;
    // Entry i belongs to defs[i]. Placement stops at the first shape that does not fit, so this is
    // a gapless prefix of the definitions and may be shorter.
    std::vector<PixelRect> rects;  // one per def that fits

    // Fills rows from left to right and starts a new one below the tallest slot of the last. The
    // result depends only on the definitions and their order, so two instances agree on the
    // layout; the constructor and PaintAtlas rely on this.
    PlacedShapes() {
        AddShapes(defs);
        AddHeads(defs);
        AddWings(defs);
        int x = 0, y = 0, rowHeight = 0;
        for (const ShapeDef& def : defs) {
            const int w = static_cast<int>(std::lround(def.size.x * def.pixelsPerUnit));
            const int h = static_cast<int>(std::lround(def.size.y * def.pixelsPerUnit));
            // A picture 256 pixels wide takes a slot of 260, so seven fit in a row: the eighth
            // would end at 2080, beyond 2048.
            if (x + w + 2 * kPadding > kAtlasWidth) {
                x = 0;
                y += rowHeight;
                rowHeight = 0;
            }
            if (y + h + 2 * kPadding > kAtlasHeight) {
                Log::Error("Sprite atlas is full at " + def.name);
                // Stops rather than skipping the one shape, which would shift later rectangles
                // against their definitions. Shapes after it get no sprite, even smaller ones.
                break;
            }
            rects.push_back({x + kPadding, y + kPadding, w, h});
            x += w + 2 * kPadding;
            rowHeight = std::max(rowHeight, h + 2 * kPadding);
        }
    }

    // Paints the placed shapes into a new atlas, each through a Painter bound to its own
    // rectangle, resolution and pivot.
    std::shared_ptr<Texture> Paint() const {
        auto atlas = std::make_shared<Texture>(kAtlasWidth, kAtlasHeight);
        // White under transparent: the shapes are white, so their edges filter cleanly.
        std::uint8_t* px = atlas->Pixels();
        // Sets the three colour channels and leaves alpha as the texture was created.
        for (std::size_t i = 0; i < static_cast<std::size_t>(kAtlasWidth) * kAtlasHeight; ++i)
            px[i * 4] = px[i * 4 + 1] = px[i * 4 + 2] = 255;
        // Runs over the rectangles, not the definitions, since there may be fewer of them.
        for (std::size_t i = 0; i < rects.size(); ++i) {
            Painter painter(*atlas, rects[i], defs[i].pixelsPerUnit, defs[i].pivot);
            defs[i].paint(painter);
            if (defs[i].ownColours) shape::BleedColour(*atlas, rects[i]);
        }
        return atlas;
    }
};

}  // namespace

std::shared_ptr<Texture> SpriteFactory::PaintAtlas() {
    return PlacedShapes().Paint();
}

// Prefers the stored atlas and paints one when no file is found or the reader returns null. The
// reader is told the label and dimensions but not the layout, so after a change to the shapes the
// file has to be written again.
std::shared_ptr<Texture> SpriteFactory::LoadAtlas() {
    constexpr const char* kName = "sprite atlas";
    if (const std::optional<std::string> file = ResourceStore::FindFile(kAtlasPath, {".rgba"}))
        if (std::shared_ptr<Texture> atlas = ReadTextureFile(*file, kName, kAtlasWidth, kAtlasHeight))
            return atlas;
    return PaintAtlas();
}

// Paints afresh instead of calling LoadAtlas, so an older stored file is never written back. The
// label is the same text as kName in LoadAtlas; keep the two equal.
bool SpriteFactory::WriteAtlas(const std::string& file, std::string& error) {
    return WriteTextureFile(*PaintAtlas(), "sprite atlas", file, error);
}

// Computes the layout, obtains the pixels and then makes one sprite per placed shape. The
// definitions are local and used once, which is why their outlines can be moved out.
SpriteFactory::SpriteFactory() {
    PlacedShapes shapes;
    atlas_ = LoadAtlas();
    for (std::size_t i = 0; i < shapes.rects.size(); ++i) {
        ShapeDef& def = shapes.defs[i];
        const PixelRect rect = shapes.rects[i];
        auto sprite = std::make_shared<Sprite>(def.name, atlas_, rect, def.pixelsPerUnit, def.pivot);
        const float ppu = def.pixelsPerUnit;
        // Definitions give borders in units, sprites hold them in pixels: at 100 pixels per unit
        // 0.15 would become 15.
        sprite->SetBorders(
            {def.border.left * ppu, def.border.bottom * ppu, def.border.right * ppu, def.border.top * ppu});
        Paths outlines = std::move(def.outlines);
        if (outlines.empty()) {
            // Measured on the atlas in use, so with a stored atlas these outlines follow the
            // file's pixels. A rectangle without opaque pixels leaves the sprite without outlines.
            std::vector<Vector2> hull = OpaqueHull(*atlas_, rect, ppu, def.pivot);
            if (!hull.empty()) outlines.push_back(std::move(hull));
        }
        sprite->SetPhysicsShapes(std::move(outlines));
        sprites_.push_back(std::move(sprite));
    }
}

// Searches in order for an exact, case-sensitive match. An unknown name is logged and gives an
// empty sprite, so callers get a non-null pointer and can test IsValid.
std::shared_ptr<const Sprite> SpriteFactory::Get(std::string_view name) const {
    for (const auto& sprite : sprites_)
        if (sprite->Name() == name) return sprite;
    Log::Warning("No sprite named " + std::string(name));
    return std::make_shared<Sprite>();
}

}  // namespace engine
