// "UI/Pause": the pause pop-up. A panel over a dimmed run with the quick settings (volume,
// vibration, effects, controls on the left, joystick shown, privacy), Home and Continue; the
// cross at the top right continues too. Vibration and Effect are green when on and grey when off.
#include "content/content_registry.h"
#include "content/screens/run_screen_parts.h"
#include "engine/render/sprite_factory.h"
#include "engine/store/resource_store.h"
#include "engine/ui/ui_factory.h"
#include "game/screens/ui_pause.h"
#include "game/tween/tween_alpha_color.h"
#include "game/tween/tween_sequence.h"

namespace content {
namespace {

using namespace engine;
using namespace run_screens;
using ZorvatGameplay::UIPause;

// A switch button's look: the button's fill goes from the on colour (the sequence's start) to
// the off colour (its end).
TweenSystem::TweenSequence* SwitchLook(UISystem::ButtonEffect* button) {
    GameObject* object = button->GetGameObject();
    auto* colour = object->AddComponent<TweenSystem::TweenColor>();
    colour->FromValue = kGo;
    colour->ToValue = kOff;
    colour->Duration = 0.2f;
    auto* look = object->AddComponent<TweenSystem::TweenSequence>();
    look->AllTweens.push_back({{colour}, {}, {}});
    return look;
}

GameObject* Build() {
    GameObject* root = GameObject::CreateTemplate<RectTransform>("Pause");
    auto* screen = root->AddComponent<UIPause>();
    screen->UILayer = UISystem::UILayer::Popup;
    screen->DelayClick = 0.3f;
    Backdrop(root);
    Image* panel = Panel(root->GetTransform(), {0, 0}, {1100, 820});
    Transform* p = panel->GetTransform();
    Label(p, "Title", {0, 330}, {900, 90}, "Paused", 72, kAccent, true);
    screen->BackButton = Button(p, "Back Button", {470, 330}, {100, 100}, "X", kOff);

    Label(p, "Volume Label", {-330, 200}, {300, 60}, "Volume", 40)->SetAlignment(TextAnchor::MiddleLeft);
    auto* volume = UiFactory::CreateSlider<UISystem::SliderEffect>("Volume Slider", p, {130, 200}, {560, 36});
    volume->SetRange(0, 1);
    screen->VolumeSlider = volume;

    UISystem::ButtonEffect* vibration =
        Button(p, "Vibration Button", {-255, 70}, {480, 110}, "Vibration", kGo);
    screen->VibrationButton = vibration;
    screen->VibrationTween = SwitchLook(vibration);
    UISystem::ButtonEffect* effect = Button(p, "Effect Button", {255, 70}, {480, 110}, "Effects", kGo);
    screen->EffectButton = effect;
    screen->EffectTween = SwitchLook(effect);

    screen->ControlLeft = UiFactory::CreateToggle<UISystem::ToggleEffect>("Control Left", p, {-255, -60},
                                                                          {480, 80}, "Controls on the left");
    UISystem::ButtonEffect* joystick = Button(p, "Joystick Setting", {255, -60}, {480, 110}, "", kOff);
    screen->JoystickSetting = joystick;
    // The picture of the mode in use: the stick's ring, or a plain button.
    Image* show = UiFactory::CreateImage("Joy Show", joystick->GetTransform(), {-170, 0}, {70, 70}, kAccent);
    show->SetSprite(SpriteFactory::Shared().Get("Ring"));
    show->SetRaycastTarget(false);
    Label(show->GetTransform(), "Label", {205, 0}, {320, 60}, "Joystick shown", 36);
    Image* hide = UiFactory::CreateImage("Joy Hide", joystick->GetTransform(), {-170, 0}, {64, 64}, kMuted);
    hide->SetSprite(SpriteFactory::Shared().Get("RoundedSquare"));
    hide->SetRaycastTarget(false);
    Label(hide->GetTransform(), "Label", {205, 0}, {320, 60}, "Joystick hidden", 36);
    screen->JoyShow = show->GetGameObject();
    screen->JoyHide = hide->GetGameObject();

    screen->GDPRSetting = Button(p, "GDPR Setting", {0, -180}, {480, 90}, "Privacy", kOff);
    screen->HomeButton = Button(p, "Home Button", {-255, -310}, {420, 120}, "Home", kOff);
    screen->ContinueButton = Button(p, "Continue Button", {255, -310}, {420, 120}, "Continue", kGo);
    FadeAndGrow(screen, root, panel->GetGameObject(), 0.25f);
    return root;
}

}  // namespace

ZORVAT_CONTENT("UI/Pause") {
    engine::ResourceStore::RegisterTemplate("UI/Pause", Build);
}

}  // namespace content
