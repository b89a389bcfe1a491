#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ui/pressable_controls.h"
#include "game/ui/ui_base.h"

// The pieces both menu screens are made of: one palette, rounded panels, labels and buttons.
namespace content::screens {

inline constexpr engine::Color kScreenBackground{0.07f, 0.08f, 0.12f, 1};
inline constexpr engine::Color kInk{0.95f, 0.96f, 1, 1};
inline constexpr engine::Color kDimInk{0.66f, 0.7f, 0.8f, 1};
inline constexpr engine::Color kDarkInk{0.08f, 0.09f, 0.13f, 1};
inline constexpr engine::Color kPanel{0.14f, 0.16f, 0.23f, 1};
inline constexpr engine::Color kAccent{1, 0.8f, 0.32f, 1};

/// The colour each season's elements are drawn in.
engine::Color SeasonTint(int seasonID);

/// An element anchored at `anchor` of its parent (pivot there too), at `position` from it.
engine::RectTransform* Place(engine::RectTransform* rect, engine::Vector2 anchor, engine::Vector2 position);
/// A rounded, nine-sliced panel.
engine::Image* Panel(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                     engine::Vector2 size, engine::Color color);
engine::Text* Label(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                    engine::Vector2 size, const std::string& text, float fontSize, engine::Color color = kInk,
                    bool bold = false);
/// A button that grows while pressed, its label bold and dark on `color`.
UISystem::ButtonEffect* Button(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                               engine::Vector2 size, const std::string& label, engine::Color color);
/// The screen's root, stretched over its layer, with a full-screen background and a safe panel
/// that the screen fits into the device's safe area.
engine::RectTransform* ScreenRoot(engine::GameObject* root, UISystem::UIBase* screen);

}  // namespace content::screens
