#pragma once

// The look the five transition screens share: an opaque backdrop on the top layer with a title,
// faded in by the show sequence and out by playing it backwards; the loading screens add a
// progress bar.

#include <string>

namespace UISystem {
class UIBase;
}

namespace content {

/// Dresses the screen of a fresh template object: layer, backdrop, title, fade, and a progress
/// bar when the screen is one that loads (a UITransitionBase) and `progress` is set.
void DressTransitionScreen(UISystem::UIBase* screen, const std::string& title, bool progress);

/// The length of the fade, in seconds.
inline constexpr float kTransitionFade = 0.3f;

}  // namespace content
