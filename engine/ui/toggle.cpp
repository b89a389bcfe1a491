/*
 * Flips an on/off state on click or submit, mirrors it in a checkmark and keeps at most one member
 * of a group on, finding the others through a shared list of live toggles.
 */
#include "engine/ui/toggle.h"

#include <algorithm>

#include "engine/ui/graphic.h"

namespace engine {

Toggle::Toggle() {
    all_.push_back(this);
}

// onValueChanged is not in the list, so a copy starts without the original's listeners.
Toggle::Toggle(const Toggle& other)
    : Selectable(other), isOn_(other.isOn_), checkmark_(other.checkmark_), group_(other.group_) {
    all_.push_back(this);
}

Toggle::~Toggle() {
    std::erase(all_, this);
}

void Toggle::SetCheckmark(Graphic* graphic) {
    checkmark_ = graphic;
    UpdateVisuals();
}

// A toggle that is already on turns the group's others off, without notifying.
void Toggle::SetGroup(ToggleGroup* group) {
    group_ = group;
    if (isOn_) Set(true, false);
}

void Toggle::Flip() {
    if (!IsInteractable()) return;
    ToggleGroup* group = group_.Get();
    if (isOn_ && group && !group->AllowSwitchOff()) return;
    SetIsOn(!isOn_);
}

void Toggle::Set(bool on, bool notify) {
    const bool changed = on != isOn_;
    isOn_ = on;
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(isOn_);
    if (!on) return;
    // The inner call passes false and returns above, so this goes one level deep.
    if (ToggleGroup* group = group_.Get())
        for (Toggle* other : all_)
            if (other != this && other->group_.Get() == group && other->isOn_) other->Set(false, notify);
}

void Toggle::UpdateVisuals() {
    if (Graphic* g = checkmark_.Get()) g->SetEnabled(isOn_);
}

}  // namespace engine
