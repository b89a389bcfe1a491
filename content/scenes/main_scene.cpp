/*
 * Registers the builder of the scene that holds the screens, and builds it: a canvas, the screen
 * controller on a rect under it, and two watchers on objects of their own. The controller is set
 * up while its object is inactive, so the order of the steps in the builder matters.
 */
#include "content/scenes/main_scene.h"

#include "content/content_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "game/core/go_helper.h"
#include "game/screens/audio_route_watch.h"
#include "game/screens/boot_loaders.h"
#include "game/screens/pause_on_focus_loss.h"
#include "game/ui/ui_controller.h"

namespace content {

using namespace engine;

void BuildMainScene() {
    Canvas* canvas = UiFactory::CreateCanvas("Screens Canvas", kScreensCanvasOrder);
    GameObject* object = GameObject::Create<RectTransform>("UI Controller", canvas->GetTransform());
    object->SetActive(false);  // the scene's values are set before it wakes
    // The cast holds because the object was created with a RectTransform as its transform.
    ZorvatGameplay::GOHelper::SetStretch(static_cast<RectTransform*>(object->GetTransform()));
    auto* controller = object->AddComponent<UISystem::UIController>();
    controller->StartScreen = UISystem::GameUI::Home;
    // Must stay after the assignment of `StartScreen`: a value set later could be missed by the
    // waking controller.
    object->SetActive(true);
    GameObject::Create("Pause On Focus Loss")->AddComponent<UISystem::PauseOnFocusLoss>();
    GameObject::Create("Audio Route Watch")->AddComponent<ZorvatGameplay::AudioRouteWatch>();
}

ZORVAT_CONTENT("Main Scene") {
    SceneManager::RegisterScene(ZorvatGameplay::kMainScene, BuildMainScene);
}

}  // namespace content
