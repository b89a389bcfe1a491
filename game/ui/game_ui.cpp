/*
 * Maps layer and screen values to fixed names by array index, answering an empty view for values
 * out of range.
 */
#include "game/ui/game_ui.h"

#include <array>

namespace UISystem {

std::string_view UILayerName(UILayer layer) {
    // The order must follow the enum's values, since the value is the index.
    static constexpr std::array<std::string_view, kUILayerCount> names{"Bottom", "Menu", "Popup", "Top"};
    const int i = static_cast<int>(layer);
    return i >= 0 && i < kUILayerCount ? names[static_cast<std::size_t>(i)] : std::string_view{};
}

std::string_view GameUIName(GameUI ui) {
    // Screens count from 1, so Home (1) reads index 0 and Notice (17) index 16.
    static constexpr std::array<std::string_view, kGameUICount> names{
        "Home",           "Setting",      "Shop",        "Mode",          "Loading", "Unloading",
        "Replay",         "Gameplay",     "Pause",       "EndGame",       "Revive",  "Tutorial",
        "UnloadTutorial", "LoadTutorial", "Calibration", "Accessibility", "Notice"};
    const int i = static_cast<int>(ui);
    return i >= 1 && i <= kGameUICount ? names[static_cast<std::size_t>(i - 1)] : std::string_view{};
}

}  // namespace UISystem
