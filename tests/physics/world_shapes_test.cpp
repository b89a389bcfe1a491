// A collider's shapes in world units, as tools read them: where the physics world meets them.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/transform.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "tests/physics/physics_fixture.h"

namespace physics_test {
namespace {

struct Shapes final : ShapeSink {
    void AddCircle(Vector2 center, float radius) override { circles.push_back({center, radius}); }
    void AddConvex(std::span<const Vector2> corners) override {
        convex.emplace_back(corners.begin(), corners.end());
    }
    void AddSegment(Vector2, Vector2, float) override {}
    std::vector<std::pair<Vector2, float>> circles;
    std::vector<std::vector<Vector2>> convex;
};

// A box of 2 x 1, shifted by (1, 0), on a part turned by 90 degrees and scaled by 2 under a moved
// root: a box from (2, 1) to (4, 5) in the world.
TEST_F(PhysicsTest, WorldShapesArePlacedAsThePhysicsWorldPlacesThem) {
    GameObject* root = Make("Hazard", {3, 1});
    GameObject* part = GameObject::Create("Part", root->GetTransform());
    part->GetTransform()->SetLocalRotation(90);
    part->GetTransform()->SetLocalScale({2, 2, 1});
    auto* box = part->AddComponent<BoxCollider2D>();
    box->SetSize({2, 1});
    box->SetOffset({1, 0});
    box->SetIsTrigger(true);
    Shapes shapes;
    box->WorldShapes(shapes);
    ASSERT_EQ(shapes.convex.size(), 1u);
    float lowX = 1e9f, lowY = 1e9f, highX = -1e9f, highY = -1e9f;
    for (Vector2 c : shapes.convex[0]) {
        lowX = std::min(lowX, c.x), lowY = std::min(lowY, c.y);
        highX = std::max(highX, c.x), highY = std::max(highY, c.y);
    }
    EXPECT_NEAR(lowX, 2, 1e-5f);
    EXPECT_NEAR(highX, 4, 1e-5f);
    EXPECT_NEAR(lowY, 1, 1e-5f);
    EXPECT_NEAR(highY, 5, 1e-5f);

    // A small probe just inside the box's far end touches it; just beyond, it does not.
    for (const auto& [y, touches] : {std::pair{4.9f, true}, std::pair{5.2f, false}}) {
        GameObject* probe = Make("Probe", {3, y}, "Player");
        probe->AddComponent<Rigidbody2D>();
        probe->AddComponent<CircleCollider2D>()->SetRadius(0.05f);
        auto* log = probe->AddComponent<ContactLog>();
        Frames(2);
        EXPECT_EQ(!log->Take().empty(), touches) << y;
        DestroyImmediate(probe);
    }

    auto* circle = part->AddComponent<CircleCollider2D>();
    circle->SetRadius(0.5f);
    circle->SetOffset({1, 0});
    circle->WorldShapes(shapes);
    ASSERT_EQ(shapes.circles.size(), 1u);
    EXPECT_NEAR(shapes.circles[0].first.x, 3, 1e-5f);
    EXPECT_NEAR(shapes.circles[0].first.y, 3, 1e-5f);
    EXPECT_NEAR(shapes.circles[0].second, 1, 1e-5f);
}

}  // namespace
}  // namespace physics_test
