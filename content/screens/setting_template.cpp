// "UI/Setting": the settings pop-up. A dimmed backdrop that takes every touch, and a panel with
// the volume slider, the vibration and effect switches, the control-side toggle, the steering
// button with its two pictures, the ways to the accessibility panel and the calibration, the
// consent button and the three links.
#include <string>

#include "content/content_registry.h"
#include "content/screens/menu_screen_look.h"
#include "content/screens/menu_templates.h"
#include "engine/core/game_object.h"
#include "engine/render/sprite_factory.h"
#include "engine/store/resource_store.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/screens/ui_setting.h"
#include "game/tween/tween_alpha_color.h"
#include "game/tween/tween_sequence.h"
#include "game/tween/tween_transform.h"

namespace content {
namespace {

using namespace engine;
using namespace ZorvatGameplay;

// Column positions inside the panel. Taken as centres, a 480 wide label at -260 spans -500 to -20
// and a 420 wide control at 230 spans 20 to 440, so the columns stay 40 apart.
constexpr float kLabelX = -260, kControlX = 230;
constexpr Color kOn{0.35f, 0.85f, 0.5f, 1}, kOff{0.35f, 0.38f, 0.47f, 1};

// The one string serves as both the caption and, with " Label" added, the object's name. Left
// alignment makes captions of different lengths start at the same edge.
Text* RowLabel(Transform* panel, float y, const char* label) {
    Text* text =
        UiFactory::CreateText(std::string(label) + " Label", panel, {kLabelX, y}, {480, 70}, label, 40);
    text->SetAlignment(TextAnchor::MiddleLeft);
    return text;
}

// A switch: a track whose knob sits right (on) or left (off). The sequence's start is the on
// look and its end the off look.
TweenSystem::TweenSequence* Switch(Transform* panel, float y, const char* name,
                                   UISystem::ButtonEffect** button) {
    *button = look::Button(name, panel, {kControlX, y}, {170, 84}, "");
    // The button's own image doubles as the track, so this relies on look::Button putting an Image
    // on the same object as the ButtonEffect.
    Image* track = (*button)->GetGameObject()->GetComponent<Image>();
    track->SetColor(kOn);
    Image* knob =
        UiFactory::CreateImage("Knob", (*button)->GetRectTransform(), {42, 0}, {66, 66}, Color::White());
    knob->SetSprite(SpriteFactory::Shared().Get("Circle"));
    // Touches on the knob must fall through to the track, which belongs to the button.
    knob->SetRaycastTarget(false);
    auto* slide = knob->GetGameObject()->AddComponent<TweenSystem::TweenPosition>();
    // The start equals the position the knob was created at, so an unplayed switch already looks
    // on. With a 170 wide track and a 66 wide knob, 42 + 33 = 75 of the 85 half-width leaves a
    // margin of 10 at either end.
    slide->FromValue = {42, 0, 0};
    slide->ToValue = {-42, 0, 0};
    slide->Duration = 0.2f;
    // Both directions get the same curve, so switching on, which plays the sequence backwards,
    // slows down at its end just as switching off does.
    slide->EaseForward = slide->EaseReverse = Ease::OutCubic;
    auto* tint = track->GetGameObject()->AddComponent<TweenSystem::TweenColor>();
    tint->FromValue = kOn;
    tint->ToValue = kOff;
    tint->Duration = 0.2f;
    auto* sequence = (*button)->GetGameObject()->AddComponent<TweenSystem::TweenSequence>();
    // Knob and tint share one step and one duration, so position and colour change together.
    sequence->AllTweens.push_back({{slide, tint}, {}, {}});
    return sequence;
}

// The row's height is fixed here and the caller picks only x. The card colour replaces the one
// look::Button applied, and the caption turns white to stay readable on it.
UISystem::ButtonEffect* LinkButton(Transform* panel, float x, const char* name, const char* label) {
    UISystem::ButtonEffect* button = look::Button(name, panel, {x, -395}, {250, 90}, label);
    button->GetGameObject()->GetComponent<Image>()->SetColor(look::kCard);
    look::LabelOf(button)->SetColor(Color::White());
    return button;
}

}  // namespace

// Builds the tree and stores each control in the UISetting field that needs it. A control created
// here but not assigned would be out of the screen's reach through those fields.
engine::GameObject* BuildSettingTemplate() {
    GameObject* root = GameObject::CreateTemplate<RectTransform>("Setting");
    auto* setting = root->AddComponent<UISetting>();
    setting->UILayer = UISystem::UILayer::Popup;
    setting->DelayClick = 0.2f;
    Transform* top = root->GetTransform();
    // The 10 by 10 size is a mere starting value, since Stretch ties the image to the root's size.
    // It is created before the panel so that it lies behind it.
    UiFactory::CreateImage("Dim", top, {0, 0}, {10, 10}, {0, 0, 0, 0.6f})->GetRectTransform()->Stretch();
    Image* panelImage = look::RoundedImage("Panel", top, {0, 0}, {1100, 1000}, look::kPanel);
    Transform* panel = panelImage->GetRectTransform();

    Text* title = UiFactory::CreateText("Title", panel, {0, 420}, {800, 90}, "Settings", 60);
    title->SetBold(true);
    setting->BackButton = look::Button("Back Button", panel, {460, 420}, {110, 90}, "X");

    RowLabel(panel, 300, "Volume");
    setting->VolumeSlider =
        UiFactory::CreateSlider<UISystem::SliderEffect>("Volume Slider", panel, {kControlX, 300}, {420, 40});

    // One variable receives the button of both switches, so it has to be copied into its field
    // before the next Switch call overwrites it.
    UISystem::ButtonEffect* button = nullptr;
    RowLabel(panel, 200, "Vibration");
    setting->VibrationTween = Switch(panel, 200, "Vibration Button", &button);
    setting->VibrationButton = button;
    RowLabel(panel, 100, "Effects");
    setting->EffectTween = Switch(panel, 100, "Effect Button", &button);
    setting->EffectButton = button;

    setting->ControlLeft = UiFactory::CreateToggle<UISystem::ToggleEffect>(
        "Control Left", panel, {0, 0}, {780, 76}, "Joystick on the left side");

    RowLabel(panel, -100, "Steering");
    // The caption is empty because the two texts created below, as children of this button, serve
    // as its face.
    setting->JoystickSetting = look::Button("Joystick Setting", panel, {kControlX, -100}, {420, 90}, "");
    Transform* steering = setting->JoystickSetting->GetRectTransform();
    setting->JoyShow =
        UiFactory::CreateText("Joy Show", steering, {0, 0}, {400, 80}, "Joystick", 38)->GetGameObject();
    setting->JoyHide =
        UiFactory::CreateText("Joy Hide", steering, {0, 0}, {400, 80}, "Buttons", 38)->GetGameObject();
    // The fields hold game objects rather than texts, so the Text component is fetched again to
    // colour it.
    for (GameObject* picture : {setting->JoyShow.Get(), setting->JoyHide.Get()})
        picture->GetComponent<Text>()->SetColor(Color::White());

    setting->AccessibilityButton =
        look::Button("Accessibility Button", panel, {-225, -200}, {430, 86}, "Accessibility");
    setting->CalibrationButton =
        look::Button("Calibration Button", panel, {225, -200}, {430, 86}, "Calibration");
    setting->GDPRSetting = look::Button("GDPR Setting", panel, {0, -295}, {520, 80}, "Privacy choices");
    setting->FacebookButton = LinkButton(panel, -300, "Facebook Button", "Social");
    setting->WebButton = LinkButton(panel, 0, "Web Button", "Web");
    setting->StoreButton = LinkButton(panel, 300, "Store Button", "Store");
    // The panel was kept as a plain Transform pointer, but it came from GetRectTransform, which is
    // what makes the static_cast valid.
    look::FadeInOut(root, setting, static_cast<RectTransform*>(panel), 0.25f);
    return root;
}

// Registers the builder function under this name, not a finished object.
ZORVAT_CONTENT("UI/Setting") {
    ResourceStore::RegisterTemplate("UI/Setting", BuildSettingTemplate);
}

}  // namespace content
