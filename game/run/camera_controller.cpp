/*
 * Reads the camera references anew on each call, so an empty one gives way to the engine's main
 * camera.
 */
#include "game/run/camera_controller.h"

namespace ZorvatGameplay {

engine::Camera* CameraController::GetCameraGameplay() {
    engine::Camera* camera = Instance()->CameraGameplay.Get();
    return camera ? camera : engine::Camera::Main();
}

engine::Camera* CameraController::GetCameraUI() {
    engine::Camera* camera = Instance()->CameraUI.Get();
    return camera ? camera : engine::Camera::Main();
}

}  // namespace ZorvatGameplay
