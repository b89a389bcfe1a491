/*
 * Turns fingers, keys and pad buttons into calls on UI components. As the input system's finger
 * router it gets each touch as down, move and up; the down picks the handlers and stores them in a
 * press slot, which later events of the same finger look up by its index. BeginFrame sends keys
 * and pad buttons to the selected control or uses them to move the selection, and AfterUpdate
 * advances scrolling and refreshes control states. The press slots and the selection are the state
 * these paths share, held as references that are checked before use.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"

namespace engine {
namespace {

// The nearest live component at or above `object` that takes events of `kind`.
Component* FindHandler(GameObject* object, unsigned kind) {
    for (GameObject* o = object; o; o = o->Parent())
        for (int i = 0; i < o->ComponentCount(); ++i) {
            Component* c = o->GetComponentAt(i);
            auto* h = dynamic_cast<PointerHandler*>(c);
            if (h && c->IsActiveAndEnabled() && (h->PointerEvents() & kind)) return c;
        }
    return nullptr;
}

// An empty reference gives null, since dynamic_cast passes null through; callers test the result
// before each use.
PointerHandler* AsHandler(const Ref<Component>& c) {
    return dynamic_cast<PointerHandler*>(c.Get());
}

// Canvases from the top of the drawing order down; the first hit wins.
Canvas* SortedCanvases(std::array<Canvas*, 16>& out, int& count) {
    // Takes at most 16 canvases, the first ones in Live() order, so that a raycast needs no
    // allocation.
    count = 0;
    for (Canvas* c : Canvas::Live())
        if (count < static_cast<int>(out.size())) out[static_cast<std::size_t>(count++)] = c;
    // Insertion keeps equal orders as they were, without the heap buffer of std::stable_sort.
    for (int i = 1; i < count; ++i)
        for (int j = i; j > 0 && out[j]->SortingOrder() > out[j - 1]->SortingOrder(); --j)
            std::swap(out[j], out[j - 1]);
    return count ? out[0] : nullptr;
}

}  // namespace

UiSystem::UiSystem() {
    current_ = this;
    Attach(InputSystem::Current());
}

UiSystem::~UiSystem() {
    // The input system may have gone first; Current() is cleared then.
    if (InputSystem* input = InputSystem::Current(); input && input->GetFingerRouter() == this)
        input->SetFingerRouter(nullptr);
    if (current_ == this) current_ = nullptr;
}

// Returns the current system, or creates one in the running engine; null when there is no engine,
// so callers must check.
UiSystem* UiSystem::Require() {
    if (current_) return current_;
    if (Engine* engine = Engine::Current()) return engine->AddSubsystem(std::make_unique<UiSystem>());
    return nullptr;
}

// Called again at every BeginFrame, so a replaced input system is picked up; the early return
// makes the usual case free.
void UiSystem::Attach(InputSystem* input) {
    if (input == input_) return;
    input_ = input;
    if (input_) input_->SetFingerRouter(this);
}

Graphic* UiSystem::RaycastAll(Vector2 screenPoint) {
    std::array<Canvas*, 16> canvases;
    int count = 0;
    SortedCanvases(canvases, count);
    for (int i = 0; i < count; ++i)
        if (Graphic* g = canvases[static_cast<std::size_t>(i)]->Raycast(screenPoint)) return g;
    return nullptr;
}

Selectable* UiSystem::Selected() const {
    return selected_.Get();
}

// selected_ changes before the callbacks run, so OnDeselect and both RefreshState calls already
// see the new selection. Null clears the focus, and selecting the same control again does nothing.
void UiSystem::SetSelected(Selectable* selectable) {
    Selectable* previous = selected_.Get();
    if (previous == selectable) return;
    selected_ = selectable;
    if (previous) {
        previous->OnDeselect();
        previous->RefreshState();
    }
    if (selectable) {
        selectable->OnSelect();
        selectable->RefreshState();
    }
}

void UiSystem::Navigate(MoveDirection direction) {
    Selectable* current = selected_.Get();
    // A control that stopped being interactable counts as no focus, so the move starts over from
    // the corner instead of leaving from it.
    if (current && !current->IsInteractable()) current = nullptr;
    if (!current) {
        // Nothing focused yet: the first move focuses the control nearest the top-left corner.
        Selectable* best = nullptr;
        float bestScore = 1e30f;
        for (Selectable* s : Selectable::Live()) {
            const RectTransform* r = s->GetRectTransform();
            if (!r || !s->IsInteractable() || s->GetNavigation() == Selectable::Navigation::None) continue;
            const Vector2 c = r->CanvasPlacement().Apply(r->GetRect().Center());
            // The lowest score wins. Canvas y points up, so height lowers the score and counts
            // double: a control at (300, 1010) scores -1720 and beats one at (100, 900) with
            // -1700.
            const float score = c.x - 2 * c.y;
            if (score < bestScore) bestScore = score, best = s;
        }
        SetSelected(best);
        return;
    }
    // The control gets the move first and can use it up by returning true; only otherwise does the
    // focus go to a neighbour.
    if (current->OnMove(direction)) return;
    if (Selectable* next = current->FindSelectable(direction)) SetSelected(next);
}

void UiSystem::Submit() {
    if (Selectable* s = selected_.Get(); s && s->IsInteractable()) s->OnSubmit();
}

void UiSystem::BeginFrame() {
    Attach(InputSystem::Current());
    if (!input_) return;
    const bool shift = input_->IsKeyHeld(Key::LeftShift) || input_->IsKeyHeld(Key::RightShift);
    static constexpr Key kKeys[] = {Key::Left,      Key::Right,  Key::Up,   Key::Down, Key::Return,
                                    Key::Backspace, Key::Delete, Key::Home, Key::End,  Key::Escape};
    for (Key key : kKeys) {
        if (!input_->WasKeyPressed(key)) continue;
        // The selected control sees the key first, so one that handles arrows itself keeps the
        // focus from moving. The selection is read again for each key, because an earlier key in
        // the same frame may have changed it.
        if (Selectable* s = selected_.Get(); s && s->IsInteractable() && s->OnKeyPressed(key, shift))
            continue;
        switch (key) {
            case Key::Left:
                Navigate(MoveDirection::Left);
                break;
            case Key::Right:
                Navigate(MoveDirection::Right);
                break;
            case Key::Up:
                Navigate(MoveDirection::Up);
                break;
            case Key::Down:
                Navigate(MoveDirection::Down);
                break;
            case Key::Return:
                Submit();
                break;
            // Backspace, Delete, Home, End and Escape have meaning only for the selected control;
            // here they are dropped.
            default:
                break;
        }
    }
    static constexpr PadButton kPad[] = {PadButton::DpadLeft, PadButton::DpadRight, PadButton::DpadUp,
                                         PadButton::DpadDown};
    // The index doubles as the direction, so kPad must keep the order of MoveDirection's values:
    // Left, Right, Up, Down.
    for (int i = 0; i < 4; ++i)
        if (input_->WasPadButtonPressed(kPad[i])) Navigate(static_cast<MoveDirection>(i));
    if (input_->WasPadButtonPressed(PadButton::South)) Submit();
}

void UiSystem::AfterUpdate() {
    // Unscaled time keeps scroll views moving at the same pace when the game's time scale changes.
    const float dt = Time::unscaledDeltaTime();
    for (ScrollRect* s : ScrollRect::Live()) s->Step(dt);
    // Groups can change a control's interactability without telling it.
    for (Selectable* s : Selectable::Live()) s->RefreshState();
    if (Selectable* s = selected_.Get()) s->WhileSelected();
}

UiSystem::Press* UiSystem::FindPress(int finger) {
    for (Press& p : presses_)
        if (p.active && p.finger == finger) return &p;
    return nullptr;
}

// Returns true when the touch landed on the UI and is taken, and false when it hit nothing.
bool UiSystem::RouteFingerDown(const Finger& finger) {
    Graphic* hit = RaycastAll(finger.screenPosition);
    if (!hit) {
        SetSelected(nullptr);  // a touch anywhere else takes the focus away
        return false;
    }
    Press* press = nullptr;
    for (Press& p : presses_)
        if (!p.active) {
            press = &p;
            break;
        }
    if (!press) return true;  // more fingers than a hand has: taken, and ignored
    *press = {};
    press->active = true;
    press->finger = finger.index;
    press->pressPosition = press->lastPosition = finger.screenPosition;
    // Press and drag are searched separately from the same graphic upwards and may end at
    // different elements, such as a button inside a scroll view: the button gets the press and the
    // scroll view the drag.
    press->press = FindHandler(hit->GetGameObject(), PointerHandler::kPress | PointerHandler::kClick);
    press->drag = FindHandler(hit->GetGameObject(), PointerHandler::kDrag);
    // The focus survives only a press on the selected control itself; a press on anything else,
    // even a graphic without a handler, clears it.
    if (Selectable* s = selected_.Get(); s && s != dynamic_cast<Selectable*>(press->press.Get()))
        SetSelected(nullptr);
    const PointerEvent event{finger.index, finger.screenPosition, finger.screenPosition, {}};
    if (PointerHandler* h = AsHandler(press->press); h && (h->PointerEvents() & PointerHandler::kPress))
        h->OnPointerDown(event);
    return true;
}

void UiSystem::RouteFingerMove(const Finger& finger) {
    Press* press = FindPress(finger.index);
    if (!press) return;
    const PointerEvent event{finger.index, finger.screenPosition, press->pressPosition,
                             finger.screenPosition - press->lastPosition};
    // Updated even while the drag threshold is not reached, so the first drag event carries only
    // the last step and not the whole distance from the press.
    press->lastPosition = finger.screenPosition;
    PointerHandler* drag = AsHandler(press->drag);
    if (!drag) return;
    if (!press->dragging) {
        float scale = 1;
        if (!Canvas::Live().empty()) scale = Canvas::Live().front()->ScaleFactor();
        // The threshold is scaled from canvas units to pixels by the first live canvas: at a scale
        // factor of 2 the finger must travel twice as many pixels.
        if ((finger.screenPosition - press->pressPosition).Length() < dragThreshold_ * scale) return;
        press->dragging = true;
        // The drag belongs to another element than the press: the press ends without a click.
        if (press->press.Get() != press->drag.Get()) {
            if (PointerHandler* h = AsHandler(press->press);
                h && (h->PointerEvents() & PointerHandler::kPress))
                h->OnPointerUp(event);
            press->press.Reset();
        }
        // Once a drag starts there is no click on release, even when the same element takes both
        // the press and the drag.
        press->eligibleForClick = false;
        drag->OnBeginDrag(event);
    }
    drag->OnDrag(event);
}

void UiSystem::RouteFingerUp(const Finger& finger) {
    Press* press = FindPress(finger.index);
    if (!press) return;
    const PointerEvent event{finger.index, finger.screenPosition, press->pressPosition,
                             finger.screenPosition - press->lastPosition};
    press->active = false;
    if (PointerHandler* h = AsHandler(press->press)) {
        if (h->PointerEvents() & PointerHandler::kPress) h->OnPointerUp(event);
        // A click needs the finger to lift over the element it went down on.
        if (press->eligibleForClick && (h->PointerEvents() & PointerHandler::kClick)) {
            // The raycast is repeated at the lift position and must lead to the same handler. The
            // graphic itself may differ: going down on a toggle's box and lifting over its label
            // still clicks.
            Graphic* over = RaycastAll(finger.screenPosition);
            if (over && FindHandler(over->GetGameObject(), PointerHandler::kPress | PointerHandler::kClick) ==
                            press->press.Get())
                h->OnPointerClick(event);
        }
    }
    // OnEndDrag is sent only after an OnBeginDrag; a finger that never passed the threshold ends
    // without either.
    if (PointerHandler* d = AsHandler(press->drag); d && press->dragging) d->OnEndDrag(event);
    press->press.Reset();
    press->drag.Reset();
}

}  // namespace engine
