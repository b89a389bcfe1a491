// "UI/Notice": the photosensitivity notice of the first launch, over everything, with OK and the
// shortcut to the accessibility panel.
#include "content/content_registry.h"
#include "content/screens/run_screen_parts.h"
#include "engine/store/resource_store.h"
#include "engine/ui/ui_factory.h"
#include "game/screens/ui_notice.h"

namespace content {
namespace {

using namespace engine;
using namespace run_screens;
using ZorvatGameplay::UINotice;

// The order of calls is the order of layers: the backdrop comes before the panel, so it lies
// behind it, and the panel's texts and buttons are its children. The animation comes last, as it
// needs both the root and the panel.
GameObject* Build() {
    GameObject* root = GameObject::CreateTemplate<RectTransform>("Notice");
    auto* screen = root->AddComponent<UINotice>();
    screen->UILayer = UISystem::UILayer::Top;
    screen->DelayClick = 0.3f;
    Backdrop(root);
    Image* panel = Panel(root->GetTransform(), {0, 0}, {1300, 700});
    Transform* p = panel->GetTransform();
    Label(p, "Title", {0, 250}, {1100, 90}, "Photosensitivity", 68, kAccent, true);
    // The three lines are 60 high and 70 apart, so 10 units separate them.
    Label(p, "Text 1", {0, 140}, {1200, 60},
          "This game has flashing lights, flashing colours and screen shake.", 34);
    Label(p, "Text 2", {0, 70}, {1200, 60}, "If they trouble you, turn them down under Accessibility.", 34);
    Label(p, "Text 3", {0, 0}, {1200, 60}, "Stop playing at once if you feel unwell.", 34, kMuted);
    // Two buttons 500 wide at -280 and 280 leave 60 units between them.
    screen->AccessibilityButton =
        Button(p, "Accessibility Button", {-280, -190}, {500, 120}, "Accessibility", kOff);
    screen->OkButton = Button(p, "OK Button", {280, -190}, {500, 120}, "OK", kGo);
    // The fade covers the root with its backdrop, the growth the panel alone.
    FadeAndGrow(screen, root, panel->GetGameObject(), 0.25f);
    return root;
}

}  // namespace

ZORVAT_CONTENT("UI/Notice") {
    engine::ResourceStore::RegisterTemplate("UI/Notice", Build);
}

}  // namespace content
