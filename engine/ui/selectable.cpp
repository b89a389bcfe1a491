/*
 * Keeps a control's visible state and finds its neighbours for focus moves. The state is worked
 * out on demand from the interactable flag, the groups above, the press count and the UI system's
 * selection; RefreshState then writes a tint only when the result differs from the one last shown.
 * Enabled controls register in live_, which FindSelectable searches for the nearest one.
 */
#include "engine/ui/selectable.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine {
// Copies settings, not presses or the shown state, so the copy starts unpressed.
Selectable::Selectable(const Selectable& other)
    : Component(other),
      interactable_(other.interactable_),
      target_(other.target_),
      colors_(other.colors_),
      navigation_(other.navigation_) {
    for (int i = 0; i < 4; ++i) neighbours_[i] = other.neighbours_[i];
}

Selectable::~Selectable() {
    std::erase(live_, this);
}

void Selectable::SetInteractable(bool interactable) {
    interactable_ = interactable;
    RefreshState();
}

bool Selectable::IsInteractable() const {
    if (!interactable_ || !IsActiveAndEnabled()) return false;
    // The walk starts at the control's own object, so a group beside it counts too. A disabled
    // group blocks nothing.
    for (const GameObject* o = GetGameObject(); o; o = o->Parent())
        if (const CanvasGroup* g = o->GetComponent<CanvasGroup>(); g && g->Enabled() && !g->Interactable())
            return false;
    return true;
}

bool Selectable::IsSelected() const {
    const UiSystem* ui = UiSystem::Current();
    return ui && ui->Selected() == this;
}

RectTransform* Selectable::GetRectTransform() const {
    return dynamic_cast<RectTransform*>(GetTransform());
}

// The order is the priority: disabled hides a press, and a press hides the focus.
Selectable::State Selectable::CurrentState() const {
    if (!IsInteractable()) return State::Disabled;
    if (pressCount_ > 0) return State::Pressed;
    if (IsSelected()) return State::Highlighted;
    return State::Normal;
}

void Selectable::RefreshState() {
    const State state = CurrentState();
    if (shownOnce_ && state == shown_) return;
    shown_ = state;
    shownOnce_ = true;
    Graphic* g = target_.Get();
    if (!g) return;
    // Indexed by State, so the order has to match that enum.
    const Color tints[4] = {colors_.normal, colors_.highlighted, colors_.pressed, colors_.disabled};
    g->SetTint(tints[static_cast<int>(state)]);
}

void Selectable::OnPointerDown(const PointerEvent&) {
    if (!IsInteractable()) return;
    // A count, not a flag, so with two fingers down the control stays pressed until both lift.
    ++pressCount_;
    RefreshState();
}

void Selectable::OnPointerUp(const PointerEvent&) {
    // A press on a disabled control was not counted, and OnDisable resets the count, so a release
    // can arrive at 0.
    if (pressCount_ > 0) --pressCount_;
    RefreshState();
}

Selectable* Selectable::FindSelectable(MoveDirection direction) const {
    if (navigation_ == Navigation::None) return nullptr;
    // A set neighbour wins over the search, but one that cannot be used is passed over in
    // automatic mode.
    if (Selectable* s = neighbours_[static_cast<int>(direction)].Get(); s && s->IsInteractable()) return s;
    if (navigation_ == Navigation::Explicit) return nullptr;
    const RectTransform* own = GetRectTransform();
    if (!own) return nullptr;
    static constexpr Vector2 kDirections[4] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};
    const Vector2 dir = kDirections[static_cast<int>(direction)];
    const bool horizontal = dir.x != 0;
    const Rect from = own->CanvasBounds();
    // The nearest control ahead. One that overlaps this one across the way (in the same row for
    // a move left or right) wins over any off to the side; then the distance along the way plus
    // twice the distance across it decides.
    Selectable* best = nullptr;
    float bestScore = 1e30f;
    for (Selectable* s : live_) {
        if (s == this || !s->IsInteractable() || s->navigation_ == Navigation::None) continue;
        const RectTransform* r = s->GetRectTransform();
        if (!r) continue;
        const Rect to = r->CanvasBounds();
        const Vector2 d = to.Center() - from.Center();
        const float along = d.x * dir.x + d.y * dir.y;
        // Skips controls behind this one or practically level with it.
        if (along <= 0.5f) continue;
        const float across = std::fabs(horizontal ? d.y : d.x);
        const bool overlaps = horizontal ? to.min.y < from.max.y && to.max.y > from.min.y
                                         : to.min.x < from.max.x && to.max.x > from.min.x;
        // Moving right, a control in the same row 300 away and 10 off scores 320, while one
        // outside the row 50 away and 60 off scores 1000170, so the farther one wins.
        const float score = (overlaps ? 0 : 1e6f) + along + 2 * across;
        if (score < bestScore) bestScore = score, best = s;
    }
    return best;
}

void Selectable::OnEnable() {
    if (std::find(live_.begin(), live_.end(), this) == live_.end()) live_.push_back(this);
    // Forces the tint to be written even if the state equals the one shown before.
    shownOnce_ = false;
    RefreshState();
}

void Selectable::OnDisable() {
    std::erase(live_, this);
    pressCount_ = 0;
    // A disabled control must not keep the keyboard focus.
    if (UiSystem* ui = UiSystem::Current(); ui && ui->Selected() == this) ui->SetSelected(nullptr);
    RefreshState();
}

}  // namespace engine
