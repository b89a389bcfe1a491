#pragma once

#include <string>
#include <string_view>

#include "game/charts/season_id.h"
#include "game/player/player_render_id.h"
#include "game/screens/shop_item_ids.h"

namespace ZorvatGameplay {

/// The game's settings and selections, each backed by one key of the preference store. Getters
/// read the store every time; setters write it at once and then emit their event, if any.
class PrefController {
public:
    static bool PlayTutorial();
    static void PlayTutorial(bool value);
    /// Master volume; the setter also sets the sound manager's master volume, then emits
    /// "VolumeChange".
    static float Volume();
    static void Volume(float value);
    /// Emits "VibrationChange".
    static bool Vibration();
    static void Vibration(bool value);
    /// Emits "EffectChange".
    static bool Effect();
    static void Effect(bool value);
    /// Emits "LeftControlChange".
    static bool LeftControl();
    static void LeftControl(bool value);
    /// Emits "JoystickControlChange".
    static bool JoystickControl();
    static void JoystickControl(bool value);
    static ::ZorvatGameplay::PlayerRenderID PlayerRenderID();
    static void PlayerRenderID(::ZorvatGameplay::PlayerRenderID value);
    static std::string PlayerName();
    static void PlayerName(std::string_view value);
    /// Stored as the season's name; a stored text that is no season's name reads as Spring.
    static SeasonID CurrentSeasonID();
    static void CurrentSeasonID(SeasonID value);
    static std::string CurrentSongID();
    static void CurrentSongID(std::string_view value);
    /// Emits "HatChanged"; a stored number that is no head reads as None.
    static HeadID SelectedHeadID();
    static void SelectedHeadID(HeadID value);
    /// Emits "WingChanged"; a stored number that is no wing reads as None.
    static WingID SelectedWingID();
    static void SelectedWingID(WingID value);

    /// Writes the default of every missing key through its setter; once per launch.
    static void InitPref();
    static void InitTutorial();
    static void InitSettingPref();
    static void InitPlayerRenderPref();
    static void InitPlayerInfoPref();
    static void InitShop();
};

}  // namespace ZorvatGameplay
