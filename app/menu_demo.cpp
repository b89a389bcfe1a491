#include "app/menu_demo.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_factory.h"
#include "game/core/go_helper.h"
#include "game/ui/ui_controller.h"

namespace zorvat {
namespace {

using namespace engine;
using namespace UISystem;

// Opens the level selection once the home screen has shown.
class ModeOpener : public Behaviour {
public:
    void Update() override {
        if (++frame_ == 2) UIController::ShowUI(GameUI::Mode, true, 99);
    }

private:
    int frame_ = 0;
};

void BuildMenus(bool openMode) {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->GetTransform()->SetLocalPosition({0, 0, -10});
    cameraObject->AddComponent<Camera>()->SetBackgroundColor({0.05f, 0.06f, 0.09f, 1});
    Canvas* canvas = UiFactory::CreateCanvas("Canvas");
    GameObject* object = GameObject::Create<RectTransform>("UI Controller", canvas->GetTransform());
    object->SetActive(false);  // the scene's values are set before it wakes
    ZorvatGameplay::GOHelper::SetStretch(static_cast<RectTransform*>(object->GetTransform()));
    object->AddComponent<UIController>()->StartScreen = GameUI::Home;
    object->SetActive(true);
    if (openMode) GameObject::Create("Mode Opener")->AddComponent<ModeOpener>();
}

}  // namespace

void RegisterMenuDemo() {
    SceneManager::RegisterScene("Home Demo", [] { BuildMenus(false); });
    SceneManager::RegisterScene("Mode Demo", [] { BuildMenus(true); });
}

}  // namespace zorvat
