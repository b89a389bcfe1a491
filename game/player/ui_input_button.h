#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "game/player/side_input.h"

namespace engine {
struct Finger;
class RectTransform;
}  // namespace engine

namespace ZorvatGameplay {

/// The on-screen dash button: a finger landing in its rect presses the action map's dash until
/// it lifts. Its rect is placed against the screen (its parent covers it).
class UIInputButton : public engine::Behaviour {
public:
    UIInputButton() = default;
    UIInputButton(const UIInputButton& other) : Behaviour(other), side(other.side) {}

    SideInput Side() const { return side; }
    /// Right or Left: half the screen's width on that edge, full height; None: the whole parent.
    void SetSide(SideInput value);
    /// Whether a screen point lies in the button's rect.
    bool Contains(engine::Vector2 screenPoint) const;
    bool Pressed() const { return finger >= 0; }

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnFingerDown(const engine::Finger& f);
    void OnFingerUp(const engine::Finger& f);
    engine::RectTransform* Rect() const;

    SideInput side = SideInput::Left;
    int finger = -1;
    int downHandle = 0, upHandle = 0;
};

}  // namespace ZorvatGameplay
