#pragma once

#include "engine/core/math.h"

namespace engine {

/// A direction of keyboard or pad navigation.
enum class MoveDirection { Left, Right, Up, Down };

/// One pointer event: a finger (the mouse is finger 0) in screen pixels, origin bottom-left.
struct PointerEvent {
    int finger = 0;
    Vector2 position;       // where the finger is now
    Vector2 pressPosition;  // where it went down
    Vector2 delta;          // movement since the last event of this finger
};

/// A UI component that takes pointer events. The element under a press hands each kind of event
/// to the nearest component at or above it that takes that kind: a button inside a scroll view
/// takes the press and the click, the scroll view the drag.
class PointerHandler {
public:
    enum : unsigned { kPress = 1, kClick = 2, kDrag = 4 };
    virtual ~PointerHandler() = default;
    /// The kinds this component takes now (kPress: down and up).
    virtual unsigned PointerEvents() const = 0;

    virtual void OnPointerDown(const PointerEvent&) {}
    /// The finger that went down here lifted, or left for a drag that another element took.
    virtual void OnPointerUp(const PointerEvent&) {}
    /// Up over the element it went down on without having dragged.
    virtual void OnPointerClick(const PointerEvent&) {}
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
};

}  // namespace engine
