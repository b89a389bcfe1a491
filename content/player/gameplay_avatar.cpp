// The avatar's parts of the "Gameplay Scene": the cameras' holder and the screen wall, then the
// avatar itself with its controls canvas.
#include "content/content_registry.h"
#include "content/player/input_canvas.h"
#include "content/player/player_template.h"
#include "content/run/gameplay_scene.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/store/resource_store.h"
#include "game/run/camera_controller.h"
#include "game/run/screen_collider.h"

namespace content {
namespace {

// Parts run in ascending order, so the screen part at 50 has made its objects before the avatar
// part runs at 100.
constexpr int kScreenOrder = 50, kAvatarOrder = 100;

void BuildScreen(GameplayScene& scene) {
    engine::GameObject* cameras = engine::GameObject::Create("Camera Controller");
    // The camera is read from the scene struct, which works because BuildGameplayScene adds the
    // Camera component before it runs the parts.
    cameras->AddComponent<ZorvatGameplay::CameraController>()->CameraGameplay =
        scene.camera->GetComponent<engine::Camera>();
    engine::GameObject::Create("Screen Collider")->AddComponent<ZorvatGameplay::ScreenCollider>();
}

void BuildAvatar(GameplayScene& scene) {
    const engine::GameObject* avatar = engine::ResourceStore::LoadTemplate(kPlayerTemplatePath);
    if (!avatar) return;
    scene.avatar = engine::Instantiate(*avatar);
    scene.avatar->SetName("Player");
    BuildInputCanvas();
}

}  // namespace

ZORVAT_CONTENT("Gameplay Scene/Screen") {
    AddGameplayScenePart(kScreenOrder, "Screen", BuildScreen);
}

ZORVAT_CONTENT("Gameplay Scene/Avatar") {
    AddGameplayScenePart(kAvatarOrder, "Avatar", BuildAvatar);
}

}  // namespace content
