/*
 * Assembles the touch controls as a tree of UI objects under one canvas and hands their references
 * to the input components. The root is switched off while the joystick, the dash button and the
 * canvas component are added and wired, then switched on once at the end. UIInputCanvas sits on
 * the root and reaches both controls through its fields.
 */
#include "content/player/input_canvas.h"

#include "engine/core/game_object.h"
#include "engine/render/sprite_factory.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "game/player/ui_input_canvas.h"

namespace content {

using namespace engine;
using namespace ZorvatGameplay;

namespace {

constexpr int kInputCanvasOrder = 10;
constexpr Vector2 kJoystickSize{300, 300};
constexpr Vector2 kKnobSize{120, 120};

// Stretches a rect over its whole parent.
void Stretch(RectTransform* rect) {
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    // With the anchors on opposite corners, zero offset and zero size delta make the rect match
    // its parent at whatever size the parent has.
    rect->SetAnchoredPosition({0, 0});
    rect->SetSizeDelta({0, 0});
}

// The joystick's drawings never catch the pointer: fingers go to the game under them.
Image* AddImage(const char* name, Transform* parent, const char* sprite, Vector2 size) {
    Image* image = UiFactory::CreateImage(name, parent, {}, size, Color{0, 1, 1, 1});
    image->SetSprite(SpriteFactory::Shared().Get(sprite));
    image->SetRaycastTarget(false);
    return image;
}

}  // namespace

UIInputCanvas* BuildInputCanvas() {
    Canvas* canvasRoot = UiFactory::CreateCanvas("Input Canvas", kInputCanvasOrder);
    GameObject* root = canvasRoot->GetGameObject();
    // Fields first, then the components wake with them, as a scene's own values would.
    root->SetActive(false);

    RectTransform* joystickRect = UiFactory::CreateRect("Joystick", root->GetTransform(), {}, {});
    Stretch(joystickRect);
    auto* joystick = joystickRect->GetGameObject()->AddComponent<UIInputJoystick>();
    joystick->JoystickSize = kJoystickSize;
    Image* base = AddImage("Base", joystickRect, "Ring", kJoystickSize);
    // Both anchors sit on the bottom left corner, so the base keeps its fixed 300 by 300 size
    // instead of stretching, and its anchored position counts from that corner.
    base->GetRectTransform()->SetAnchorMin({0, 0});
    base->GetRectTransform()->SetAnchorMax({0, 0});
    // The knob is a child of the base, so moving the base carries it along.
    Image* knob = AddImage("Knob", base->GetRectTransform(), "Circle", kKnobSize);
    joystick->JoystickRect = base->GetRectTransform();
    joystick->JoystickImage = base;
    joystick->KnobRect = knob->GetRectTransform();
    joystick->KnobImage = knob;

    RectTransform* buttonRect = UiFactory::CreateRect("Dash Button", root->GetTransform(), {}, {});
    auto* button = buttonRect->GetGameObject()->AddComponent<UIInputButton>();

    auto* canvas = root->AddComponent<UIInputCanvas>();
    canvas->InputJoystick = joystick;
    canvas->InputButton = button;
    root->SetActive(true);
    return canvas;
}

}  // namespace content
