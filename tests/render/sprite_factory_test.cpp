// The factory's shapes: every outline a simple counter-clockwise polygon inside its sprite.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_factory.h"
#include "engine/store/file_system.h"
#include "engine/store/resource_store.h"

namespace {

using namespace engine;

// Checks the geometry and the pixels that SpriteFactory provides. The outline tests walk each
// sprite's physics paths: this function sums the cross products of neighbouring points, which is
// positive for a counter-clockwise path, and SegmentsCross finds edges that intersect. Sample
// points are then tested against the paths to tie them to the picture. The atlas tests compare the
// loaded texture with a freshly painted one, and redirect the global resource roots to a temporary
// folder to feed in whole and broken files.
double SignedArea(const std::vector<Vector2>& path) {
    double area = 0;
    for (std::size_t i = 0, j = path.size() - 1; i < path.size(); j = i++)
        area += static_cast<double>(path[j].x) * path[i].y - static_cast<double>(path[i].x) * path[j].y;
    return area / 2;
}

// Two segments cross when the ends of each lie on opposite sides of the other. For (0,0)-(2,2) and
// (0,2)-(2,0) the sides come out as -4 and 4, then 4 and -4, so they do. The 1e-9 margin means
// that segments which only touch or lie on one line do not count.
bool SegmentsCross(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    auto side = [](Vector2 o, Vector2 p, Vector2 q) {
        return static_cast<double>(p.x - o.x) * (q.y - o.y) - static_cast<double>(p.y - o.y) * (q.x - o.x);
    };
    const double d1 = side(c, d, a), d2 = side(c, d, b), d3 = side(a, b, c), d4 = side(a, b, d);
    return ((d1 > 1e-9 && d2 < -1e-9) || (d1 < -1e-9 && d2 > 1e-9)) &&
           ((d3 > 1e-9 && d4 < -1e-9) || (d3 < -1e-9 && d4 > 1e-9));
}

TEST(SpriteFactory, EveryNamedShapeExists) {
    const auto& factory = SpriteFactory::Shared();
    for (const char* name :
         {"Square", "SquareFrame", "RoundedSquare", "Circle", "Ring", "Triangle", "Arrow", "Dot", "Capsule",
          "Squid", "Diamond", "Star", "WaveColumn", "Spike", "CheckpointDot", "EndPoint"})
        EXPECT_TRUE(factory.Get(name)->IsValid()) << name;
    // Heads and wings are numbered from 1 to 12, and their names are built by the factory.
    for (int i = 1; i <= 12; ++i) {
        EXPECT_TRUE(factory.Get(SpriteFactory::HeadName(i))->IsValid()) << i;
        EXPECT_TRUE(factory.Get(SpriteFactory::WingName(i))->IsValid()) << i;
    }
    LogCapture capture;
    // An unknown name still gives a sprite that can be dereferenced, but an invalid one, along
    // with one warning.
    EXPECT_FALSE(factory.Get("NoSuchShape")->IsValid());
    EXPECT_EQ(capture.CountLevel(LogLevel::Warning), 1);
}

TEST(SpriteFactory, OutlinesAreClosedCounterClockwiseAndInsideBounds) {
    for (const auto& sprite : SpriteFactory::Shared().All()) {
        SCOPED_TRACE(sprite->Name());
        ASSERT_FALSE(sprite->PhysicsShapes().empty());
        const Vector2 lo = sprite->BoundsMin(), hi = sprite->BoundsMax();
        for (const auto& path : sprite->PhysicsShapes()) {
            ASSERT_GE(path.size(), 3u);
            EXPECT_NE(path.front(), path.back()) << "the first point is not repeated";
            // The sign gives the direction, and the small minimum also rejects a path squashed to
            // a line.
            EXPECT_GT(SignedArea(path), 1e-4);
            for (const Vector2 p : path) {
                EXPECT_GE(p.x, lo.x - 1e-4f);
                EXPECT_LE(p.x, hi.x + 1e-4f);
                EXPECT_GE(p.y, lo.y - 1e-4f);
                EXPECT_LE(p.y, hi.y + 1e-4f);
            }
            for (std::size_t i = 0; i < path.size(); ++i)
                for (std::size_t j = i + 2; j < path.size(); ++j) {
                    // Starting j at i + 2 skips the next edge, which shares a point with edge i.
                    // The first and last edges share path[0] as well, so that pair is skipped
                    // here. With four points, only 0-2 and 1-3 are compared.
                    if (i == 0 && j == path.size() - 1) continue;
                    EXPECT_FALSE(SegmentsCross(path[i], path[(i + 1) % path.size()], path[j],
                                               path[(j + 1) % path.size()]))
                        << "edges " << i << " and " << j << " cross";
                }
        }
    }
}

// The outlines cover the picture: the opaque middle of each shape lies inside one of them,
// and a clearly transparent corner lies outside all of them.
TEST(SpriteFactory, OutlinesMatchThePicture) {
    // Even-odd test: a ray to the right of p flips the result at each edge it meets. An edge
    // counts only if its ends lie on different sides of p.y, which also keeps level edges out of
    // the division.
    auto inside = [](const std::vector<Vector2>& path, Vector2 p) {
        bool in = false;
        for (std::size_t i = 0, j = path.size() - 1; i < path.size(); j = i++)
            if ((path[i].y > p.y) != (path[j].y > p.y) &&
                p.x < (path[j].x - path[i].x) * (p.y - path[i].y) / (path[j].y - path[i].y) + path[i].x)
                in = !in;
        return in;
    };
    // Both points are in the sprite's own units. The ring's empty point is its centre, so an
    // outline that ignored the hole would fail.
    struct Case {
        const char* name;
        Vector2 solid, empty;
    };
    const Case cases[] = {{"Circle", {0, 0}, {0.48f, 0.48f}},
                          {"Triangle", {0, 0}, {-0.45f, 0.45f}},
                          {"Diamond", {0.1f, 0.1f}, {0.4f, 0.4f}},
                          {"Star", {0, 0.4f}, {0.4f, 0.4f}},
                          {"Ring", {0, 0.43f}, {0, 0}},
                          {"Spike", {0, 0.2f}, {-0.45f, 0.9f}},
                          {"Head1", {0, -0.2f}, {-0.48f, 0.36f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto sprite = SpriteFactory::Shared().Get(c.name);
        bool solid = false, empty = false;
        // A shape may have several outlines: the solid point needs to be in one of them, the empty
        // point must be in none.
        for (const auto& path : sprite->PhysicsShapes()) {
            solid |= inside(path, c.solid);
            empty |= inside(path, c.empty);
        }
        EXPECT_TRUE(solid);
        EXPECT_FALSE(empty);
    }
}

// The sizes are compared first, so memcmp runs only when both buffers have the same length.
bool SamePixels(const Texture& a, const Texture& b) {
    return a.Width() == b.Width() && a.Height() == b.Height() &&
           std::memcmp(a.Pixels(), b.Pixels(), static_cast<std::size_t>(a.Width()) * a.Height() * 4) == 0;
}

TEST(SpriteFactory, TheBuildsAtlasIsThePaintedOne) {
    // The build writes the atlas into the generated assets; launches load it from there.
    ASSERT_TRUE(ResourceStore::FindFile(SpriteFactory::kAtlasPath, {".rgba"}).has_value());
    // The file's presence is asserted beforehand because painting is also the fallback for a bad
    // file, and a painted atlas would match without the file having been used.
    const std::shared_ptr<Texture> painted = SpriteFactory::PaintAtlas();
    EXPECT_TRUE(SamePixels(*SpriteFactory::Shared().Atlas(), *painted));
}

TEST(SpriteFactory, TheAtlasFileIsReadWhenWholeAndPaintedOverOtherwise) {
    // Its own folder, so that test runs of other builds on the machine do not share it.
    const std::string folder = testing::TempDir() + "atlas_roots-" + std::to_string(getpid()) + "/";
    const std::string file = folder + SpriteFactory::kAtlasPath + ".rgba";
    std::filesystem::create_directories(folder);
    // The roots are global state, so they are set back to the defaults at the end, before the
    // folder is deleted.
    ResourceStore::SetRoots({folder});
    const std::shared_ptr<Texture> painted = SpriteFactory::PaintAtlas();
    // The file is this line of text followed by the raw pixels: 2048 * 1024 * 4 = 8388608 bytes.
    const std::string header = "Zorvat sprite atlas 2048x1024\n";
    const std::size_t size = static_cast<std::size_t>(painted->Width()) * painted->Height() * 4;
    std::string error;
    // A whole file is taken as it is: these pixels are all clear.
    ASSERT_TRUE(FileSystem::WriteFileAtomically(file, header + std::string(size, '\0'), error)) << error;
    const std::shared_ptr<Texture> read = SpriteFactory::LoadAtlas();
    // The painted atlas has visible shapes, so a result of nothing but zeros can only have come
    // from the file.
    EXPECT_EQ(std::count(read->Pixels(), read->Pixels() + size, 0), static_cast<std::ptrdiff_t>(size));
    // In turn: a correct header with too few pixels, the correct length without the header, and an
    // empty file.
    for (const std::string& broken :
         {header + "short", std::string(size + header.size(), '\0'), std::string()}) {
        ASSERT_TRUE(FileSystem::WriteFileAtomically(file, broken, error)) << error;
        // Made anew for each file, so each one must cause its own single warning.
        LogCapture capture;
        EXPECT_TRUE(SamePixels(*SpriteFactory::LoadAtlas(), *painted));
        EXPECT_EQ(capture.CountLevel(LogLevel::Warning), 1);
    }
    ResourceStore::UseDefaultRoots();
    std::filesystem::remove_all(folder);
}

TEST(SpriteLoading, MissingPictureIsLoggedAndEmpty) {
    LogCapture capture;
    EXPECT_FALSE(LoadSprite("Pictures/none-such")->IsValid());
    EXPECT_EQ(capture.CountLevel(LogLevel::Error), 1);
    // A path that climbs out of the resource roots is refused the same way.
    EXPECT_FALSE(LoadSprite("../../etc/passwd")->IsValid());
    // An absolute path is refused like a climbing one. The count below is cumulative: one error
    // for the missing picture and one for each refused path.
    EXPECT_FALSE(LoadSprite("/etc/passwd")->IsValid());
    EXPECT_EQ(capture.CountLevel(LogLevel::Error), 3);
}

}  // namespace
