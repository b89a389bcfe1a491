// "UI/Accessibility": the accessibility panel. Two sliders with their percentages (screen shake,
// flashes), two switches (colour-blind palette, reduced motion) and the way to the calibration.
#include "content/content_registry.h"
#include "content/screens/menu_templates.h"
#include "content/screens/run_screen_parts.h"
#include "engine/store/resource_store.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/screens/ui_accessibility.h"

namespace content {
namespace {

using namespace engine;
using namespace run_screens;
using ZorvatGameplay::UIAccessibility;

// Builds one row at height `y`: label, slider and value text, the slider returned and the text
// stored through `value`. With positions as centres the three don't overlap: the label spans -590
// to -170, the slider -140 to 380, the value 390 to 550.
UISystem::SliderEffect* ShareSlider(Transform* p, const std::string& name, float y, const std::string& label,
                                    Ref<Text>& value) {
    Label(p, name + " Label", {-380, y}, {420, 60}, label, 40)->SetAlignment(TextAnchor::MiddleLeft);
    auto* slider = UiFactory::CreateSlider<UISystem::SliderEffect>(name + " Slider", p, {120, y}, {520, 36});
    slider->SetRange(0, 1);
    // The text is only a starting one; `value` refers to the screen's own field, through which the
    // screen can reach it later.
    value = Label(p, name + " Value", {470, y}, {160, 60}, "100 %", 40, kAccent);
    return slider;
}

}  // namespace

// Creates the screen component first, then fills its fields as each control is made. A control
// whose field isn't assigned here would be drawn but unknown to the screen.
GameObject* BuildAccessibilityTemplate() {
    GameObject* root = GameObject::CreateTemplate<RectTransform>("Accessibility");
    auto* screen = root->AddComponent<UIAccessibility>();
    screen->UILayer = UISystem::UILayer::Popup;
    screen->DelayClick = 0.3f;
    // Made before the panel, so that as the earlier sibling it lies behind it.
    Backdrop(root);
    Image* panel = Panel(root->GetTransform(), {0, 0}, {1200, 820});
    Transform* p = panel->GetTransform();
    Label(p, "Title", {0, 330}, {1000, 90}, "Accessibility", 72, kAccent, true);
    // The right edge is at 530 + 50 = 580, inside the panel's half width of 600; a narrower panel
    // needs this moved too.
    screen->BackButton = Button(p, "Back Button", {530, 330}, {100, 100}, "X", kOff);
    screen->ShakeSlider = ShareSlider(p, "Shake", 190, "Screen shake", screen->ShakeValue);
    screen->FlashSlider = ShareSlider(p, "Flash", 70, "Flashes", screen->FlashValue);
    screen->ColorBlindToggle = UiFactory::CreateToggle<UISystem::ToggleEffect>(
        "Color Blind", p, {0, -60}, {900, 80}, "Colour-blind safe hazard colours");
    screen->ReducedMotionToggle = UiFactory::CreateToggle<UISystem::ToggleEffect>(
        "Reduced Motion", p, {0, -170}, {900, 80}, "Reduced motion in the menus");
    screen->CalibrationButton =
        Button(p, "Calibration Button", {0, -300}, {600, 110}, "Calibrate offsets", kGo);
    FadeAndGrow(screen, root, panel->GetGameObject(), 0.25f);
    return root;
}

// The key has the "UI/" + name form from which the screen controller makes its screens, so it
// can't be renamed alone.
ZORVAT_CONTENT("UI/Accessibility") {
    engine::ResourceStore::RegisterTemplate("UI/Accessibility", BuildAccessibilityTemplate);
}

}  // namespace content
