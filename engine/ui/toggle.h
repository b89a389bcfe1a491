#pragma once

#include <vector>

#include "engine/input/callback_list.h"
#include "engine/ui/selectable.h"

namespace engine {

/// A group in which at most one toggle is on; with switching off allowed, none may be.
class ToggleGroup : public Component {
public:
    bool AllowSwitchOff() const { return allowSwitchOff_; }
    void SetAllowSwitchOff(bool allow) { allowSwitchOff_ = allow; }

private:
    bool allowSwitchOff_ = false;
};

/// An on/off control: a click or Enter flips it; its checkmark graphic shows while it is on. In a
/// group, turning one on turns the others off, and the one that is on cannot be turned off unless
/// the group allows it.
class Toggle : public Selectable {
public:
    Toggle();
    Toggle(const Toggle& other);
    ~Toggle() override;

    bool IsOn() const { return isOn_; }
    /// Reports a change through onValueChanged.
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }

    Graphic* Checkmark() const { return checkmark_.Get(); }
    void SetCheckmark(Graphic* graphic);
    ToggleGroup* Group() const { return group_.Get(); }
    void SetGroup(ToggleGroup* group);

    CallbackList<bool> onValueChanged;

    void OnPointerClick(const PointerEvent&) override { Flip(); }
    void OnSubmit() override { Flip(); }

private:
    void Flip();
    void Set(bool on, bool notify);
    void UpdateVisuals();

    bool isOn_ = false;
    Ref<Graphic> checkmark_;
    Ref<ToggleGroup> group_;
    static inline std::vector<Toggle*> all_;  // for groups to find their members
};

}  // namespace engine
