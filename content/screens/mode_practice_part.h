#pragma once

namespace engine {
class RectTransform;
}
namespace UISystem {
class UIMode;
}

namespace content::screens {

/// The level selection's practice switch and its list of checkpoints, in the top right corner of
/// the safe panel.
void BuildModePractice(engine::RectTransform* safe, UISystem::UIMode* screen);

}  // namespace content::screens
