// Camera conversions between screen, viewport and world on several surface shapes.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"

namespace {

using namespace engine;

// The size is the camera's orthographic size, half the visible height in world units.
struct Shape {
    int width, height;
    float size;
};

class CameraConversions : public ::testing::TestWithParam<Shape> {
protected:
    void SetUp() override {
        Screen::SetSize(GetParam().width, GetParam().height);
        GameObject* go = GameObject::Create("Camera");
        // The camera stands at z = -10, so a point 10 units in front of it lies on the plane z =
        // 0.
        go->GetTransform()->SetLocalPosition({0, 0, -10});
        camera = go->AddComponent<Camera>();
        camera->SetOrthographicSize(GetParam().size);
    }
    // The screen size is shared by the whole program, so it is put back for the tests that follow.
    void TearDown() override { Screen::SetSize(1920, 1080); }
    // As a member, the engine exists before SetUp creates objects and lasts until after TearDown.
    Engine engine{EngineOptions{.simulatedClock = true}};
    Camera* camera = nullptr;
};

void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_P(CameraConversions, CornersCentreAndRoundTrips) {
    const Shape s = GetParam();
    // The half width follows the shape of the surface: 800 by 600 with a size of 7.5 gives 7.5 *
    // 800 / 600 = 10.
    const float halfH = s.size, halfW = s.size * static_cast<float>(s.width) / static_cast<float>(s.height);
    EXPECT_EQ(camera->PixelWidth(), s.width);
    EXPECT_EQ(camera->PixelHeight(), s.height);
    // Screen points start at the bottom left corner, and their z is the distance in front of the
    // camera, so 10 leads to -10 + 10 = 0.
    ExpectNear(camera->ScreenToWorldPoint({0, 0, 10}), {-halfW, -halfH, 0});
    ExpectNear(camera->ScreenToWorldPoint({static_cast<float>(s.width), static_cast<float>(s.height), 10}),
               {halfW, halfH, 0});
    ExpectNear(camera->ViewportToWorldPoint({0.5f, 0.5f, 10}), {0, 0, 0});
    // A distance of 0 stays on the camera's own plane at z = -10.
    ExpectNear(camera->ViewportToWorldPoint({1, 0, 0}), {halfW, -halfH, -10});
    // The wall's corner: 1 % of the screen beyond the visible corner in both directions.
    ExpectNear(camera->ViewportToWorldPoint({1.01f, 1.01f, 0}), {halfW * 1.02f, halfH * 1.02f, -10});
    // The play area's half size measured as the screen helper measures it.
    const float measuredW = (camera->ScreenToWorldPoint({static_cast<float>(s.width) / 2, 0, 0}) -
                             camera->ScreenToWorldPoint({0, 0, 0}))
                                .Length();
    // Both points have the same height and distance, so the length between them is purely
    // horizontal.
    EXPECT_NEAR(measuredW, halfW, 1e-4f);
    // The point lies off the centre and off the plane z = 0, at a distance of 13, so the round
    // trips must carry all three coordinates through.
    const Vector3 world{1.25f, -2.5f, 3};
    ExpectNear(camera->ScreenToWorldPoint(camera->WorldToScreenPoint(world)), world);
    ExpectNear(camera->ViewportToWorldPoint(camera->WorldToViewportPoint(world)), world);
    // A shaken camera shifts every conversion by its offset.
    camera->GetTransform()->SetLocalPosition({0.5f, -0.25f, -10});
    ExpectNear(camera->ViewportToWorldPoint({0.5f, 0.5f, 10}), {0.5f, -0.25f, 0});
}

INSTANTIATE_TEST_SUITE_P(Shapes, CameraConversions,
                         ::testing::Values(Shape{1920, 1080, 5}, Shape{1080, 1920, 5}, Shape{800, 600, 7.5f},
                                           Shape{2400, 1080, 5}));

TEST(CameraMain, IsTheLiveCameraOfLowestDepth) {
    Engine engine{EngineOptions{.simulatedClock = true}};
    // With no camera alive the answer is null, so callers must be ready for it.
    EXPECT_EQ(Camera::Main(), nullptr);
    auto* a = GameObject::Create("A")->AddComponent<Camera>();
    auto* b = GameObject::Create("B")->AddComponent<Camera>();
    // A keeps its default depth, which is above -1, so B wins although it was created later.
    b->SetDepth(-1);
    EXPECT_EQ(Camera::Main(), b);
    // An inactive camera is passed over without being destroyed, and the choice falls back to A.
    b->GetGameObject()->SetActive(false);
    EXPECT_EQ(Camera::Main(), a);
}

}  // namespace
