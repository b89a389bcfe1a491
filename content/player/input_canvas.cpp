#include "content/player/input_canvas.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "game/player/ui_input_canvas.h"

namespace ZorvatContent {

using namespace engine;
using namespace ZorvatGameplay;

UIInputCanvas* BuildInputCanvas() {
    GameObject* root = GameObject::Create<RectTransform>("Input Canvas");
    // Fields first, then the components wake with them, as a scene's own values would.
    root->SetActive(false);
    auto* rootRect = static_cast<RectTransform*>(root->GetTransform());
    rootRect->SetAnchorMin({0, 0});
    rootRect->SetAnchorMax({1, 1});
    rootRect->SetSizeDelta({0, 0});

    GameObject* joystickObject = GameObject::Create<RectTransform>("Joystick", root->GetTransform());
    auto* joystick = joystickObject->AddComponent<UIInputJoystick>();
    joystick->JoystickSize = {300, 300};
    GameObject* base = GameObject::Create<RectTransform>("Base", joystickObject->GetTransform());
    auto* baseRect = static_cast<RectTransform*>(base->GetTransform());
    baseRect->SetAnchorMin({0, 0});
    baseRect->SetAnchorMax({0, 0});
    GameObject* knob = GameObject::Create<RectTransform>("Knob", base->GetTransform());
    auto* knobRect = static_cast<RectTransform*>(knob->GetTransform());
    knobRect->SetSizeDelta({120, 120});
    joystick->JoystickRect = baseRect;
    joystick->KnobRect = knobRect;

    GameObject* buttonObject = GameObject::Create<RectTransform>("Dash Button", root->GetTransform());
    auto* button = buttonObject->AddComponent<UIInputButton>();

    auto* canvas = root->AddComponent<UIInputCanvas>();
    canvas->InputJoystick = joystick;
    canvas->InputButton = button;
    root->SetActive(true);
    return canvas;
}

}  // namespace ZorvatContent
