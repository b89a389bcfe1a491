#pragma once

// Comfort settings of the accessibility panel: how strongly the screen shakes and flashes, a
// palette safe for colour-blind players, and still menus. Each is one key of the store; a
// missing key reads as the game's usual look.

namespace ZorvatGameplay {

class AccessibilityPref {
public:
    /// Share of every shake's strength, 0 to 1 (stored as a whole percentage; default 1).
    static float ShakeIntensity();
    static void ShakeIntensity(float value);
    /// Share of every flash's strength, 0 to 1 (default 1).
    static float FlashIntensity();
    static void FlashIntensity(float value);
    /// Hazards in the colour-blind safe palette instead of the season's colours.
    static bool ColorBlindPalette();
    static void ColorBlindPalette(bool value);
    /// No wave of bars and no carousel spins in the menus.
    static bool ReducedMotion();
    static void ReducedMotion(bool value);
    /// Whether the photosensitivity notice has been shown once.
    static bool NoticeShown();
    static void NoticeShown(bool value);
};

}  // namespace ZorvatGameplay
