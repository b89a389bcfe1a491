#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/input/input_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_handler.h"

namespace engine {

class RectTransform;

/// Tints of a control's states, multiplied into its target graphic.
struct ColorBlock {
    Color normal = Color::White();
    Color highlighted{1.35f, 1.35f, 1.45f, 1};  // focused by keyboard or pad: brighter, to be seen
    Color pressed{0.7f, 0.7f, 0.7f, 1};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

/// Base of the controls a player presses, drags or focuses: buttons, sliders, toggles, text fields.
/// It is interactable when its own flag is set and no group above it says otherwise; it tints its
/// target graphic by its state; it names the control that takes the focus in each direction, or
/// leaves that to the nearest one on screen.
class Selectable : public Component, public PointerHandler {
public:
    enum class State { Normal, Highlighted, Pressed, Disabled };
    enum class Navigation { Automatic, Explicit, None };

    Selectable() = default;
    Selectable(const Selectable& other);
    ~Selectable() override;

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    /// Interactable here and through every group above it, and live.
    bool IsInteractable() const;

    Graphic* TargetGraphic() const { return target_.Get(); }
    void SetTargetGraphic(Graphic* graphic) { target_ = graphic; }
    const ColorBlock& Colors() const { return colors_; }
    void SetColors(const ColorBlock& colors) { colors_ = colors; }

    Navigation GetNavigation() const { return navigation_; }
    void SetNavigation(Navigation navigation) { navigation_ = navigation; }
    /// Explicit neighbours; an unset one leaves that direction to automatic search.
    void SetNeighbour(MoveDirection direction, Selectable* neighbour) {
        neighbours_[static_cast<int>(direction)] = neighbour;
    }
    /// The control that takes the focus when moving this way, or nullptr.
    Selectable* FindSelectable(MoveDirection direction) const;

    State CurrentState() const;
    bool IsPressed() const { return pressCount_ > 0; }
    /// Has the keyboard and pad focus.
    bool IsSelected() const;
    /// Sets the tint of the current state when it changed.
    void RefreshState();

    RectTransform* GetRectTransform() const;

    // Focus and navigation, called by the UI system.
    virtual void OnSelect() {}
    virtual void OnDeselect() {}
    /// Enter or the pad's south button while focused.
    virtual void OnSubmit() {}
    /// A navigation move while focused; returns true when the control used it itself (a slider
    /// moves its value) instead of passing the focus on.
    virtual bool OnMove(MoveDirection /*direction*/) { return false; }
    /// A key that went down while focused; true when the control used it (a text field's
    /// editing keys), so that navigation does not.
    virtual bool OnKeyPressed(Key /*key*/, bool /*shift*/) { return false; }
    /// Once a frame while focused, after Update (a text field's caret).
    virtual void WhileSelected() {}

    unsigned PointerEvents() const override { return kPress | kClick; }
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

    /// Live selectables, in no particular order.
    static const std::vector<Selectable*>& Live() { return live_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    bool interactable_ = true;
    Ref<Graphic> target_;
    ColorBlock colors_;
    Navigation navigation_ = Navigation::Automatic;
    Ref<Selectable> neighbours_[4];
    int pressCount_ = 0;
    State shown_ = State::Normal;
    bool shownOnce_ = false;
    static inline std::vector<Selectable*> live_;
};

}  // namespace engine
