/*
 * Places the dash button on the screen and turns finger events into a held dash. The first finger
 * to land inside the rect owns the button by its index; other fingers are ignored until that one
 * lifts. The finger callbacks are registered only between OnEnable and OnDisable.
 */
#include "game/player/ui_input_button.h"

#include "engine/input/input_system.h"
#include "engine/render/screen.h"
#include "engine/ui/rect_transform.h"
#include "game/player/canvas_scale.h"

namespace ZorvatGameplay {

engine::RectTransform* UIInputButton::Rect() const {
    // Null when the object has a plain transform; callers check for that.
    return dynamic_cast<engine::RectTransform*>(GetTransform());
}

void UIInputButton::SetSide(SideInput value) {
    side = value;
    engine::RectTransform* rect = Rect();
    if (!rect) return;
    // Pixels become canvas units: a 1920 pixel wide screen at 0.5 units per pixel gives 480.
    const float halfWidth =
        static_cast<float>(engine::Screen::Width()) / 2 * CanvasUnitsPerPixel(GetGameObject());
    switch (value) {
        case SideInput::Right:
        case SideInput::Left: {
            // One value serves as pivot and as both x anchors, which pins the rect to that edge.
            // As the x anchors coincide, the size delta is the real width; the y anchors span 0 to
            // 1, so a height delta of 0 means full height.
            const float x = value == SideInput::Right ? 1 : 0;
            rect->SetPivot({x, 0.5f});
            rect->SetAnchorMin({x, 0});
            rect->SetAnchorMax({x, 1});
            rect->SetLocalScale({1, 1, 1});
            rect->SetAnchoredPosition({0, 0});
            rect->SetSizeDelta({halfWidth, 0});
            break;
        }
        case SideInput::None:
            rect->SetAnchorMin({0, 0});
            rect->SetAnchorMax({1, 1});
            rect->SetAnchoredPosition({0, 0});
            rect->SetSizeDelta({0, 0});
            break;
    }
}

bool UIInputButton::Contains(engine::Vector2 p) const {
    const engine::RectTransform* rect = Rect();
    if (!rect) return false;
    // In canvas units; the parent covers the screen.
    const float units = CanvasUnitsPerPixel(GetGameObject());
    const engine::Vector2 size{static_cast<float>(engine::Screen::Width()) * units,
                               static_cast<float>(engine::Screen::Height()) * units};
    const engine::Vector2 q = p * units;
    // Each edge is an anchor's share of the screen plus an offset. On a 960 unit wide screen, a
    // right-hand button with x anchors at 1 and offsets of -480 and 0 covers x from 480 to 960.
    const engine::Vector2 min{rect->AnchorMin().x * size.x + rect->OffsetMin().x,
                              rect->AnchorMin().y * size.y + rect->OffsetMin().y};
    const engine::Vector2 max{rect->AnchorMax().x * size.x + rect->OffsetMax().x,
                              rect->AnchorMax().y * size.y + rect->OffsetMax().y};
    return q.x >= min.x && q.x <= max.x && q.y >= min.y && q.y <= max.y;
}

void UIInputButton::OnFingerDown(const engine::Finger& f) {
    // A finger that lands outside and slides in does not press, since only the landing point is
    // tested.
    if (finger >= 0 || !Contains(f.screenPosition)) return;
    finger = f.index;
    if (engine::InputSystem* input = engine::InputSystem::Current()) input->SetOnScreenDash(true);
}

void UIInputButton::OnFingerUp(const engine::Finger& f) {
    if (f.index != finger) return;
    finger = -1;
    if (engine::InputSystem* input = engine::InputSystem::Current()) input->SetOnScreenDash(false);
}

void UIInputButton::OnEnable() {
    engine::InputSystem* input = engine::InputSystem::Current();
    if (!input) return;
    input->EnableFingers();
    // The handles are kept because OnDisable needs them to remove these callbacks, which capture
    // this button.
    downHandle = input->fingerDown.Add([this](const engine::Finger& f) { OnFingerDown(f); });
    upHandle = input->fingerUp.Add([this](const engine::Finger& f) { OnFingerUp(f); });
}

// Hiding the button (input off) lets go of a press it holds.
void UIInputButton::OnDisable() {
    engine::InputSystem* input = engine::InputSystem::Current();
    if (!input) return;
    input->fingerDown.Remove(downHandle);
    input->fingerUp.Remove(upHandle);
    input->DisableFingers();
    if (finger >= 0) input->SetOnScreenDash(false);
    finger = -1;
}

}  // namespace ZorvatGameplay
