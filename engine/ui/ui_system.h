#pragma once

#include <array>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/input/input_system.h"
#include "engine/ui/pointer_handler.h"

namespace engine {

class Component;
class Graphic;
class Selectable;

/// The UI's frame work: routes fingers to the topmost element of the canvases (a finger that lands
/// on the UI never reaches the game), moves the keyboard and pad focus between controls, and
/// advances the scroll views. Added after the input system; a program that did not add one gets
/// one on the first Require().
class UiSystem final : public Subsystem, public FingerRouter {
public:
    UiSystem();
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    static UiSystem* Current() { return current_; }
    static UiSystem* Require();

    /// Movement in canvas units of the reference resolution before a press becomes a drag.
    float DragThreshold() const { return dragThreshold_; }
    void SetDragThreshold(float units) { dragThreshold_ = units; }

    /// The topmost raycast target of every live canvas under a screen point, or nullptr.
    static Graphic* RaycastAll(Vector2 screenPoint);
    static bool IsPointerOverUi(Vector2 screenPoint) { return RaycastAll(screenPoint) != nullptr; }

    /// The control with the keyboard and pad focus, or nullptr.
    Selectable* Selected() const;
    void SetSelected(Selectable* selectable);
    /// Moves the focus as an arrow key or the pad would.
    void Navigate(MoveDirection direction);
    /// Presses the focused control as Enter or the pad's south button would.
    void Submit();

    void BeginFrame() override;
    void AfterUpdate() override;

    bool RouteFingerDown(const Finger& finger) override;
    void RouteFingerMove(const Finger& finger) override;
    void RouteFingerUp(const Finger& finger) override;

private:
    struct Press {
        bool active = false;
        int finger = -1;
        Ref<Component> press, drag;  // the components that take the press and the drag
        Vector2 pressPosition, lastPosition;
        bool dragging = false;
        bool eligibleForClick = true;
    };
    Press* FindPress(int finger);
    void Attach(InputSystem* input);

    std::array<Press, 10> presses_{};
    Ref<Selectable> selected_;
    InputSystem* input_ = nullptr;
    float dragThreshold_ = 12;
    static inline UiSystem* current_ = nullptr;
};

}  // namespace engine
