// "UI/Calibration": the offset calibration pop-up. The two offsets at the top, the tap test's
// start button and its large pad, the visual test with its flash, the marker that sweeps into
// it, the Earlier and Later steps, and Reset, always in reach.
#include "content/content_registry.h"
#include "content/screens/menu_templates.h"
#include "content/screens/run_screen_parts.h"
#include "engine/audio/audio_source.h"
#include "engine/render/sprite_factory.h"
#include "engine/store/resource_store.h"
#include "engine/ui/ui_factory.h"
#include "game/screens/ui_calibration.h"

namespace content {
namespace {

using namespace engine;
using namespace run_screens;
using ZorvatGameplay::TapPad;
using ZorvatGameplay::UICalibration;

}  // namespace

// Lays the two tests out side by side, centred on x = -360 and x = 360, and hands each control to
// the screen through its fields. The offset and status texts start empty, for the screen to fill.
GameObject* BuildCalibrationTemplate() {
    GameObject* root = GameObject::CreateTemplate<RectTransform>("Calibration");
    auto* screen = root->AddComponent<UICalibration>();
    screen->UILayer = UISystem::UILayer::Popup;
    screen->DelayClick = 0.2f;
    // On the root, so the sound source belongs to the screen and goes with it.
    screen->Metronome = root->AddComponent<AudioSource>();
    Backdrop(root);
    Image* panel = Panel(root->GetTransform(), {0, 0}, {1500, 900});
    Transform* p = panel->GetTransform();
    Label(p, "Title", {0, 370}, {1200, 90}, "Calibrate", 72, kAccent, true);
    screen->BackButton = Button(p, "Back Button", {680, 370}, {100, 100}, "X", kOff);
    screen->AudioOffsetText = Label(p, "Audio Offset", {-360, 260}, {640, 60}, "", 42);
    screen->VisualOffsetText = Label(p, "Visual Offset", {360, 260}, {640, 60}, "", 42);
    screen->StatusText = Label(p, "Status", {0, 180}, {1400, 60}, "", 32, kMuted);

    // Left: the tap test.
    screen->TapTestButton = Button(p, "Tap Test Button", {-360, 80}, {520, 100}, "Start tap test", kGo);
    // A TapPad and not the plain button used elsewhere, so it comes straight from the factory and
    // takes its colour in the next step, if it has an image of its own.
    auto* pad = UiFactory::CreateButton<TapPad>("Tap Pad", p, {-360, -170}, {520, 320}, "Tap");
    if (auto* frame = pad->GetGameObject()->GetComponent<Image>()) frame->SetColor(kOff);
    screen->TapButton = pad;

    // Right: the visual test.
    screen->VisualTestButton =
        Button(p, "Visual Test Button", {360, 80}, {520, 100}, "Start visual test", kGo);
    Image* target = UiFactory::CreateImage("Flash Target", p, {360, -120}, {150, 150}, kOff);
    target->SetSprite(SpriteFactory::Shared().Get("Circle"));
    // A child of the target with the same size and sprite, at its centre, so it covers the target
    // exactly when shown.
    Image* flash = UiFactory::CreateImage("Flash", target->GetTransform(), {0, 0}, {150, 150}, kInk);
    flash->SetSprite(SpriteFactory::Shared().Get("Circle"));
    // Starts hidden, leaving the target in its dull colour until the flash is switched on.
    flash->GetGameObject()->SetActive(false);
    screen->Flash = flash;
    // Placed relative to the target, not the panel: it starts at (360 - 400, -120 - 110) = (-40,
    // -230) on the panel, right of the tap pad's edge at -100. Its top, -110 + 12 = -98, stays
    // below the target's bottom at -75, so a level sweep passes under the circle.
    Image* marker = UiFactory::CreateImage("Marker", target->GetTransform(), {-400, -110}, {24, 24}, kAccent);
    marker->SetSprite(SpriteFactory::Shared().Get("Circle"));
    screen->Marker = marker->GetRectTransform();
    screen->EarlierButton = Button(p, "Earlier Button", {210, -300}, {220, 90}, "Earlier", kOff);
    screen->LaterButton = Button(p, "Later Button", {510, -300}, {220, 90}, "Later", kOff);

    // Its top is at -390 + 40 = -350 and the Earlier button's bottom at -300 - 45 = -345, so only
    // 5 units part them where they overlap sideways, from 100 to 180. Making either taller needs a
    // new layout.
    screen->ResetButton = Button(p, "Reset Button", {0, -390}, {360, 80}, "Reset to 0", kOff);
    FadeAndGrow(screen, root, panel->GetGameObject(), 0.25f);
    return root;
}

ZORVAT_CONTENT("UI/Calibration") {
    engine::ResourceStore::RegisterTemplate("UI/Calibration", BuildCalibrationTemplate);
}

}  // namespace content
