#include "app/menu_demo.h"

#include <string>

#include "content/tutorial/tutorial_scene.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/store/resource_store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/core/go_helper.h"
#include "game/ui/ui_controller.h"

namespace zorvat {
namespace {

using namespace engine;
using namespace UISystem;

// A screen whose template is not there yet: the home screen is a titled backdrop, the others
// show nothing.
class StandInScreen : public UIBase {};

// Runs as the store's template builder for one screen. Home goes on the Bottom layer, the others
// on Menu, and the others get no children, so they draw nothing.
GameObject* BuildStandIn(GameUI ui) {
    const std::string name(GameUIName(ui));
    GameObject* root = GameObject::CreateTemplate<RectTransform>(name);
    auto* screen = root->AddComponent<StandInScreen>();
    screen->UILayer = ui == GameUI::Home ? UISystem::UILayer::Bottom : UISystem::UILayer::Menu;
    if (ui == GameUI::Home) {
        UiFactory::CreateImage("Backdrop", root->GetTransform(), {0, 0}, {10, 10}, {0.09f, 0.1f, 0.15f, 1})
            ->GetRectTransform()
            ->Stretch();
        UiFactory::CreateText("Title", root->GetTransform(), {0, 440}, {1600, 120}, "Home (stand-in)", 72)
            ->SetColor({0.4f, 0.45f, 0.55f, 1});
    }
    return root;
}

void RegisterStandIns() {
    for (int i = 1; i <= kGameUICount; ++i) {
        const auto ui = static_cast<GameUI>(i);
        const std::string path = "UI/" + std::string(GameUIName(ui));
        // A template already registered wins, which also makes a second call harmless when another
        // demo scene is built. The lambda copies ui because the loop variable is gone by the time
        // a kept builder runs.
        if (!ResourceStore::HasTemplate(path))
            ResourceStore::RegisterTemplate(path, [ui] { return BuildStandIn(ui); });
    }
}

// Opens one screen over the home screen at the first frame.
class OpenScreen : public Behaviour {
public:
    GameUI screen = GameUI::Shop;
    bool hideCurrent = true;
    void Update() override {
        // The flag is set before the call, so the request goes out once however many frames
        // follow.
        if (done_) return;
        done_ = true;
        // Read here and not in Awake, since BuildMenu fills screen and hideCurrent only after
        // adding the component.
        UIController::ShowUI(screen, hideCurrent);
    }

private:
    bool done_ = false;
};

void BuildMenu(GameUI screen, bool hideCurrent, bool withCamera) {
    RegisterStandIns();
    if (withCamera) {
        GameObject* cameraObject = GameObject::Create("Main Camera");
        cameraObject->GetTransform()->SetLocalPosition({0, 0, -10});
        cameraObject->AddComponent<Camera>()->SetBackgroundColor({0.05f, 0.06f, 0.09f, 1});
    }
    Canvas* canvas = UiFactory::CreateCanvas("Canvas", 10);
    GameObject* object = GameObject::Create<RectTransform>("UI Controller", canvas->GetTransform());
    object->SetActive(false);  // the scene's values are set before it wakes
    ZorvatGameplay::GOHelper::SetStretch(static_cast<RectTransform*>(object->GetTransform()));
    auto* controller = object->AddComponent<UIController>();
    controller->StartScreen = GameUI::Home;
    // Activation comes after StartScreen is set, and before the director exists.
    object->SetActive(true);
    auto* open = GameObject::Create("Demo Director")->AddComponent<OpenScreen>();
    open->screen = screen;
    open->hideCurrent = hideCurrent;
}

}  // namespace

void RegisterMenuDemos() {
    SceneManager::RegisterScene("Shop Demo", [] { BuildMenu(GameUI::Shop, true, true); });
    SceneManager::RegisterScene("Settings Demo", [] { BuildMenu(GameUI::Setting, false, true); });
    // The tutorial scene is built first and the menu is then added to it, with withCamera false so
    // that no Main Camera is made here.
    SceneManager::RegisterScene("Tutorial Demo", [] {
        content::BuildTutorialScene();
        BuildMenu(GameUI::Tutorial, true, false);
    });
}

}  // namespace zorvat
