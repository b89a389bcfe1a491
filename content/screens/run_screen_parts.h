#pragma once

// The pieces the run's screen templates share: a screen root, a dimmed backdrop that catches every
// finger, a rounded panel, labels and buttons in the run screens' colours, and a fade-and-grow
// show sequence.

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ui/pressable_controls.h"
#include "game/ui/ui_base.h"

namespace content::run_screens {

inline constexpr engine::Color kPanel{0.12f, 0.14f, 0.2f, 0.97f};
inline constexpr engine::Color kAccent{1, 0.8f, 0.3f, 1};
inline constexpr engine::Color kInk{0.92f, 0.94f, 0.98f, 1};
inline constexpr engine::Color kMuted{0.65f, 0.7f, 0.8f, 1};
inline constexpr engine::Color kGo{0.25f, 0.7f, 0.45f, 1};
inline constexpr engine::Color kOff{0.32f, 0.34f, 0.4f, 1};

engine::RectTransform* RectOf(engine::GameObject* object);
/// Places `rect` at `anchor` (a fraction of its parent) with its pivot there too.
void Anchor(engine::RectTransform* rect, engine::Vector2 anchor, engine::Vector2 position);
/// A full-screen dim layer that takes every finger, so nothing below a pop-up sees a tap.
engine::Image* Backdrop(engine::GameObject* root);
engine::Image* Panel(engine::Transform* parent, engine::Vector2 position, engine::Vector2 size);
engine::Text* Label(engine::Transform* parent, const std::string& name, engine::Vector2 position,
                    engine::Vector2 size, const std::string& text, float fontSize, engine::Color color = kInk,
                    bool bold = false);
UISystem::ButtonEffect* Button(engine::Transform* parent, const std::string& name, engine::Vector2 position,
                               engine::Vector2 size, const std::string& label, engine::Color fill);
/// A pop-up's show sequence: the root fades in while `grow` grows from 0.85; played backwards it
/// hides the screen.
void FadeAndGrow(UISystem::UIBase* screen, engine::GameObject* root, engine::GameObject* grow, float seconds);

}  // namespace content::run_screens
