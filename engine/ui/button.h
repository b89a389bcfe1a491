#pragma once

#include "engine/input/callback_list.h"
#include "engine/ui/selectable.h"

namespace engine {

/// A control that reports a click: a finger lifted over it after going down on it, or Enter or
/// the pad's south button while it has the focus.
class Button : public Selectable {
public:
    Button() = default;
    Button(const Button& other) : Selectable(other) {}

    CallbackList<> onClick;

    void OnPointerClick(const PointerEvent&) override { Press(); }
    void OnSubmit() override { Press(); }

private:
    void Press() {
        if (IsInteractable()) onClick.Invoke();
    }
};

}  // namespace engine
