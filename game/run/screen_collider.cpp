/*
 * Lays an edge collider around what the gameplay camera sees. Start finds or adds the collider and
 * builds the outline; LateUpdate then compares the camera's pixel size and orthographic size with
 * the values Rebuild last stored, and rebuilds on a difference. Those stored values are the only
 * state the two share.
 */
#include "game/run/screen_collider.h"

#include <array>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "game/run/camera_controller.h"

namespace ZorvatGameplay {

void ScreenCollider::Start() {
    Collider = GetComponent<engine::EdgeCollider2D>();
    if (!Collider) Collider = GetGameObject()->AddComponent<engine::EdgeCollider2D>();
    Collider->SetEdgeRadius(kEdgeRadius);
    Rebuild();
}

// A window that changes size changes the view: the wall follows it.
void ScreenCollider::LateUpdate() {
    const engine::Camera* camera = CameraController::GetCameraGameplay();
    if (camera && (camera->PixelWidth() != width || camera->PixelHeight() != height ||
                   camera->OrthographicSize() != orthographicSize))
        Rebuild();
}

void ScreenCollider::Rebuild() {
    const engine::Camera* camera = CameraController::GetCameraGameplay();
    engine::EdgeCollider2D* edge = Collider.Get();
    // Returning before the sizes are stored keeps the old ones, so LateUpdate still sees a
    // difference and tries again.
    if (!camera || !edge) return;
    width = camera->PixelWidth();
    height = camera->PixelHeight();
    orthographicSize = camera->OrthographicSize();
    // The fifth point repeats the first, which closes the outline.
    constexpr std::array<engine::Vector2, 5> kViewport = {
        {{1.01f, 1.01f}, {-0.01f, 1.01f}, {-0.01f, -0.01f}, {1.01f, -0.01f}, {1.01f, 1.01f}}};
    std::array<engine::Vector2, 5> points;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const engine::Vector3 p = camera->ViewportToWorldPoint({kViewport[i].x, kViewport[i].y, 0});
        points[i] = {p.x, p.y};
    }
    edge->SetPoints(points);
}

}  // namespace ZorvatGameplay
