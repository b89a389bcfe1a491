// A plain home screen until the real one is built: the game's name and a Play button that opens
// the Loading screen for the current song. It registers before "UI/Home" in the content order, so
// that the real home screen's template replaces it.
#include "content/content_registry.h"
#include "engine/core/game_object.h"
#include "engine/render/sprite_factory.h"
#include "engine/store/resource_store.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/ui/pressable_controls.h"
#include "game/ui/ui_controller.h"

namespace content {

namespace {

using namespace engine;

class UIHomeStandIn : public UISystem::UIBase {
public:
    Ref<UISystem::ButtonEffect> PlayButton;
    void Initialize() override {
        UIBase::Initialize();
        if (UISystem::ButtonEffect* play = PlayButton.Get())
            play->onClick.Add([this] {
                if (CanClick()) UISystem::UIController::ShowUI(UISystem::GameUI::Loading, true, 99);
            });
    }
};

GameObject* BuildHomeStandIn() {
    GameObject* root = GameObject::CreateTemplate<RectTransform>("Home");
    auto* home = root->AddComponent<UIHomeStandIn>();
    home->UILayer = UISystem::UILayer::Bottom;
    Transform* parent = root->GetTransform();
    UiFactory::CreateImage("Backdrop", parent, {0, 0}, {1920, 1080}, {0.05f, 0.06f, 0.09f, 1})
        ->GetRectTransform()
        ->Stretch();
    Text* name = UiFactory::CreateText("Game Name", parent, {0, 200}, {1600, 220}, "ZORVAT", 160);
    name->SetBold(true);
    name->SetColor({0.96f, 0.55f, 0.7f, 1});
    home->PlayButton =
        UiFactory::CreateButton<UISystem::ButtonEffect>("Play Button", parent, {0, -150}, {480, 140}, "Play");
    return root;
}

}  // namespace

ZORVAT_CONTENT("UI/0 Home stand-in") {
    ResourceStore::RegisterTemplate("UI/Home", BuildHomeStandIn);
}

}  // namespace content
