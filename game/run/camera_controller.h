#pragma once

#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "game/core/singleton_behaviour.h"

namespace ZorvatGameplay {

/// The game's two cameras: the one that draws the UI and the one that draws the run's world.
class CameraController : public SingletonBehaviour<CameraController> {
public:
    engine::Ref<engine::Camera> CameraUI;
    /// World units, centred on the screen.
    engine::Ref<engine::Camera> CameraGameplay;

    /// The run's camera; the main camera while none is set.
    static engine::Camera* GetCameraGameplay();
    /// The UI camera; the main camera while none is set.
    static engine::Camera* GetCameraUI();
};

}  // namespace ZorvatGameplay
