#include "app/run_screens.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_factory.h"
#include "game/core/go_helper.h"
#include "game/ui/ui_controller.h"

namespace zorvat {

void OpenRunScreens() {
    engine::Canvas* canvas = engine::UiFactory::CreateCanvas("Run Screens", kRunScreensOrder);
    engine::SceneManager::DontDestroyOnLoad(canvas->GetGameObject());
    engine::GameObject* object =
        engine::GameObject::Create<engine::RectTransform>("UI Controller", canvas->GetTransform());
    object->SetActive(false);  // the scene's values are set before it wakes
    ZorvatGameplay::GOHelper::SetStretch(static_cast<engine::RectTransform*>(object->GetTransform()));
    auto* controller = object->AddComponent<UISystem::UIController>();
    controller->StartScreen = UISystem::GameUI::Gameplay;
    // The HUD stands where the menus would be below it: the back key goes to the top screen.
    controller->QuitInMenu = false;
    object->SetActive(true);
}

}  // namespace zorvat
