#pragma once

#include <string_view>

namespace UISystem {

/// How a screen comes into view and leaves it (flags): `Show` plays its show sequence instead of
/// switching it on, `Hide` plays its hide sequence backwards instead of switching it off.
enum class UsingTween : int { None = 0, Show = 2, Hide = 4 };
constexpr UsingTween operator|(UsingTween a, UsingTween b) {
    return static_cast<UsingTween>(static_cast<int>(a) | static_cast<int>(b));
}

/// The four layer containers, drawn in this order; the value is the container's index.
enum class UILayer : int { Bottom = 0, Menu = 1, Popup = 2, Top = 3 };
inline constexpr int kUILayerCount = 4;
/// "Bottom", "Menu", "Popup", "Top".
std::string_view UILayerName(UILayer layer);

/// The screens of the game; the name is the screen's name, resource name and UIID.
enum class GameUI : int {
    Home = 1,
    Setting = 2,
    Shop = 3,
    Mode = 4,
    Loading = 5,
    Unloading = 6,
    Replay = 7,
    Gameplay = 8,
    Pause = 9,
    EndGame = 10,
    Revive = 11,
    Tutorial = 12,
    UnloadTutorial = 13,
    LoadTutorial = 14,
    Calibration = 15,
    Accessibility = 16,
    Notice = 17,
};
inline constexpr int kGameUICount = 17;
/// The enumerator's name ("Home"); empty for a value that names no screen.
std::string_view GameUIName(GameUI ui);

}  // namespace UISystem
