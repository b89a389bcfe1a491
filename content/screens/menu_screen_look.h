#pragma once

// What the shop, settings and tutorial templates share: their palette, a fade-and-grow show
// sequence, and labelled buttons whose label the screen rewrites.

#include <string>

#include "engine/core/math.h"
#include "engine/ui/text.h"
#include "game/tween/tween_sequence.h"
#include "game/ui/pressable_controls.h"
#include "game/ui/ui_base.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Transform;
}  // namespace engine

namespace content::look {

inline constexpr engine::Color kBackdrop{0.06f, 0.07f, 0.11f, 1};
inline constexpr engine::Color kPanel{0.14f, 0.16f, 0.24f, 0.97f};
inline constexpr engine::Color kCard{0.2f, 0.23f, 0.33f, 1};
inline constexpr engine::Color kAccent{1, 0.8f, 0.3f, 1};
inline constexpr engine::Color kDim{0.65f, 0.7f, 0.82f, 1};
inline constexpr engine::Color kInk{0.08f, 0.09f, 0.13f, 1};

/// The screen's rectangle as a RectTransform.
engine::RectTransform* RectOf(engine::GameObject* object);
/// A rounded, sliced image.
engine::Image* RoundedImage(std::string name, engine::Transform* parent, engine::Vector2 position,
                            engine::Vector2 size, engine::Color color);
/// A pressable button with its label (the child "Text").
UISystem::ButtonEffect* Button(std::string name, engine::Transform* parent, engine::Vector2 position,
                               engine::Vector2 size, std::string label);
/// The label of a button made by Button().
engine::Text* LabelOf(UISystem::ButtonEffect* button);
/// Shows the screen by fading its group in while `grow` (may be none) grows from 0.85, and hides
/// it by playing that backwards; the sequence.
TweenSystem::TweenSequence* FadeInOut(engine::GameObject* root, UISystem::UIBase* screen,
                                      engine::RectTransform* grow, float seconds);

}  // namespace content::look
