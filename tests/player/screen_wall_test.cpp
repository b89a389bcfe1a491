// The screen wall: its corners, and the avatar kept inside at every window shape, even when it
// dashes or is knocked against the edge.
#include "engine/physics/edge_collider_2d.h"
#include "engine/render/camera.h"
#include "game/run/camera_controller.h"
#include "game/run/screen_collider.h"
#include "tests/player/player_fixture.h"

namespace player_test {
namespace {

// The parameter pair is the window's width and height in pixels, so each test below runs once for
// every size in the list at the end.
class ScreenWall : public PlayerTest, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    void SetUp() override {
        // The size is set before the camera and the wall exist. HalfView reads the size anew on
        // each call, so a test that resizes the window must call it after the change.
        Screen::SetSize(GetParam().first, GetParam().second);
        GameObject* cameraObject = GameObject::Create("Gameplay Camera");
        cameraObject->GetTransform()->SetLocalPosition({0, 0, -10});
        camera = cameraObject->AddComponent<Camera>();
        CameraController::Instance()->CameraGameplay = camera;
        wall = GameObject::Create("Screen Collider")->AddComponent<ScreenCollider>();
    }
    /// Half the visible width and height in world units.
    Vector2 HalfView() const {
        // The orthographic size is half the visible height, and the width follows from the
        // window's shape. At 1920 by 1080 a size of 5 would give half a width of about 8.89.
        const float h = camera->OrthographicSize();
        return {h * static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height()), h};
    }
    Camera* camera = nullptr;
    ScreenCollider* wall = nullptr;
};

TEST_P(ScreenWall, CornersLieOnePercentOutsideTheVisibleCorners) {
    Frames(1);
    // The collider is read only after a frame has run, and the assertion ends the test before a
    // null one is used.
    ASSERT_TRUE(wall->Collider);
    const auto points = wall->Collider->Points();
    // An edge collider is an open line, so four corners need a fifth point that repeats the first
    // to close the loop. The assertion also guards the indexing below.
    ASSERT_EQ(points.size(), 5u);
    const Vector2 h = HalfView();
    // One percent of the full width is two percent of the half width, hence the factor 1.02.
    const Vector2 expected[] = {{1.02f * h.x, 1.02f * h.y},
                                {-1.02f * h.x, 1.02f * h.y},
                                {-1.02f * h.x, -1.02f * h.y},
                                {1.02f * h.x, -1.02f * h.y},
                                {1.02f * h.x, 1.02f * h.y}};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_NEAR(points[i].x, expected[i].x, 1e-3f) << i;
        EXPECT_NEAR(points[i].y, expected[i].y, 1e-3f) << i;
    }
    EXPECT_FLOAT_EQ(wall->Collider->EdgeRadius(), 0.6f);
}

TEST_P(ScreenWall, KeepsTheAvatarInsideWhileItRunsAndDashesAtEveryEdge) {
    Spawn();
    const Vector2 h = HalfView();
    // The avatar is not moved back between directions, so each run starts where the last one
    // ended.
    for (const Vector2 direction : {Vector2{1, 0}, Vector2{0, 1}, Vector2{-1, -1}, Vector2{1, -0.3f}}) {
        Stick(direction);
        for (int dash = 0; dash < 6; ++dash) {
            PressDash();
            // Six dashes of 0.45 seconds make 2.7 seconds in each direction, with the position
            // checked after each dash.
            Seconds(0.45f);
            const Vector2 p = Position();
            ASSERT_LT(std::abs(p.x), h.x) << direction.x << "," << direction.y;
            ASSERT_LT(std::abs(p.y), h.y) << direction.x << "," << direction.y;
        }
    }
}

TEST_P(ScreenWall, AKnockBackAgainstTheEdgeStaysInside) {
    Spawn();
    const Vector2 h = HalfView();
    Stick({1, 0});
    Seconds(6);  // run until the wall stops it
    Stick({0, 0});
    Frames(3);
    const Vector2 atWall = Position();
    // The avatar must really be near the edge, or the knock would never reach the wall.
    ASSERT_GT(atWall.x, h.x - 1.5f);
    Trap({atWall.x - 0.6f, atWall.y}, 0.3f);  // knocks it right, into the wall
    Frames(2);
    // Without this check the loop below could run zero times and the test would pass without a
    // knock.
    ASSERT_EQ(Current(), player->HurtState());
    while (Current() == player->HurtState()) {
        Frames(1);
        ASSERT_LT(Position().x, h.x);
    }
}

TEST_P(ScreenWall, FollowsTheWindowWhenItChangesSize) {
    Frames(1);
    // Swapping the sides turns 1920 by 1080 into 1080 by 1920. The square size stays as it is.
    Screen::SetSize(GetParam().second, GetParam().first);
    Frames(1);
    const Vector2 h = HalfView();
    EXPECT_NEAR(wall->Collider->Points()[0].x, 1.02f * h.x, 1e-3f);
    EXPECT_NEAR(wall->Collider->Points()[0].y, 1.02f * h.y, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, ScreenWall,
                         ::testing::Values(std::pair{1920, 1080}, std::pair{1280, 720}, std::pair{2400, 1080},
                                           std::pair{1080, 1920}, std::pair{800, 800}));

}  // namespace
}  // namespace player_test
