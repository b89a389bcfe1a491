/*
 * Maps each game setting and selection to one key of the shared store and announces certain
 * changes as events. Setters with an event write the store first, so a listener that calls the
 * getter already sees the new value. Getters cover missing keys with a fallback of their own, so
 * they also work before InitPref has run. InitPref fills in absent defaults by calling the same
 * setters, side effects included.
 */
#include "game/prefs/pref_controller.h"

#include <array>

#include "engine/core/log.h"
#include "engine/store/key_value_store.h"
#include "game/core/event_system_helper.h"
#include "game/prefs/pref_text.h"
#include "game/sound/sound_manager.h"

namespace ZorvatGameplay {
namespace {

// These strings are the storage format: renaming one makes the value saved under the old name
// unreachable, and the setting falls back to its default.
constexpr std::string_view kPlayTutorial = "PlayTutorial";
constexpr std::string_view kVolume = "Volume";
constexpr std::string_view kVibration = "Vibration";
constexpr std::string_view kEffect = "Effect";
constexpr std::string_view kLeftControl = "LeftControl";
constexpr std::string_view kJoystickControl = "JoystickControl";
constexpr std::string_view kPlayerRenderID = "PlayerRenderID";
constexpr std::string_view kPlayerName = "PlayerName";
constexpr std::string_view kCurrentSeasonID = "CurrentSeasonID";
constexpr std::string_view kCurrentSongID = "CurrentSongID";
constexpr std::string_view kSelectedHeadID = "SelectedHeadID";
constexpr std::string_view kSelectedWingID = "SelectedWingID";

// The position in this array is the SeasonID's number, in both directions, so the order must
// follow the enum. The names are also the stored text, so changing one invalidates saved entries.
constexpr std::array<std::string_view, 4> kSeasonNames = {"Spring", "Summer", "Autumn", "Winter"};

engine::KeyValueStore& Store() {
    return engine::KeyValueStore::Shared();
}

// A missing bool setting reads true; a stored text reads true only when it is "True".
bool GetBool(std::string_view key) {
    // The key test has to come first: ParseBool turns an empty text into false, which would switch
    // a missing setting off instead of on.
    return !Store().HasKey(key) || ParseBool(Store().GetString(key));
}

// Writes the same text form that GetBool parses, so the two must change together.
void SetBool(std::string_view key, bool value) {
    Store().SetString(key, PrefText<bool>::ToText(value));
}

// Reads a shop selection as a number and accepts it only if IsNamedShopItem knows it. The entry
// itself is left as it is, so a bad one logs the warning on every read until a setter replaces it.
template <class ID>
ID GetShopItem(std::string_view key) {
    const auto id = static_cast<ID>(Store().GetInt(key, 0));
    if (IsNamedShopItem(id)) return id;
    // The id indexes the item lists, so a damaged entry must not reach them.
    engine::Log::Warning("Preference \"" + std::string(key) + "\" does not hold a known item; None is used.");
    return ID::None;
}

}  // namespace

bool PrefController::PlayTutorial() {
    return GetBool(kPlayTutorial);
}
void PrefController::PlayTutorial(bool value) {
    SetBool(kPlayTutorial, value);
}

float PrefController::Volume() {
    return Store().GetFloat(kVolume, 1.0f);
}
// The order matters: the value is stored, then applied to the sound manager, and only then
// announced, so listeners find both already up to date. The value is passed on as given, without a
// range check here.
void PrefController::Volume(float value) {
    Store().SetFloat(kVolume, value);
    SoundSystem::SoundManager::Volume(value, SoundSystem::TrackHelper::All);
    EventSystemHelper::EmitEvent(EventSystemHelper::VolumeChange, {value});
}

bool PrefController::Vibration() {
    return GetBool(kVibration);
}
void PrefController::Vibration(bool value) {
    SetBool(kVibration, value);
    EventSystemHelper::EmitEvent(EventSystemHelper::VibrationChange, {value});
}

bool PrefController::Effect() {
    return GetBool(kEffect);
}
void PrefController::Effect(bool value) {
    SetBool(kEffect, value);
    EventSystemHelper::EmitEvent(EventSystemHelper::EffectChange, {value});
}

bool PrefController::LeftControl() {
    return GetBool(kLeftControl);
}
void PrefController::LeftControl(bool value) {
    SetBool(kLeftControl, value);
    EventSystemHelper::EmitEvent(EventSystemHelper::LeftControlChange, {value});
}

bool PrefController::JoystickControl() {
    return GetBool(kJoystickControl);
}
void PrefController::JoystickControl(bool value) {
    SetBool(kJoystickControl, value);
    EventSystemHelper::EmitEvent(EventSystemHelper::JoystickControlChange, {value});
}

::ZorvatGameplay::PlayerRenderID PrefController::PlayerRenderID() {
    return static_cast<::ZorvatGameplay::PlayerRenderID>(Store().GetInt(kPlayerRenderID, 1));
}
// Emits no event, so anything that shows the current choice has to read the getter again.
void PrefController::PlayerRenderID(::ZorvatGameplay::PlayerRenderID value) {
    Store().SetInt(kPlayerRenderID, static_cast<std::int32_t>(value));
}

std::string PrefController::PlayerName() {
    return Store().GetString(kPlayerName);
}
void PrefController::PlayerName(std::string_view value) {
    Store().SetString(kPlayerName, value);
}

// A missing key gives Spring silently, while an unknown text also logs a warning. The comparison
// is exact, so "Autumn" matches index 2 but "autumn" matches nothing.
SeasonID PrefController::CurrentSeasonID() {
    if (!Store().HasKey(kCurrentSeasonID)) return SeasonID::Spring;
    const std::string name = Store().GetString(kCurrentSeasonID);
    for (std::size_t i = 0; i < kSeasonNames.size(); ++i)
        if (name == kSeasonNames[i]) return static_cast<SeasonID>(i);
    engine::Log::Warning("Preference \"CurrentSeasonID\" does not hold a season's name; Spring is used.");
    return SeasonID::Spring;
}
void PrefController::CurrentSeasonID(SeasonID value) {
    const auto index = static_cast<std::size_t>(value);
    // The unsigned index lets one comparison catch values beyond either end of the array. Such a
    // value is stored as its number, for example "7", which the getter then reads as Spring.
    Store().SetString(kCurrentSeasonID, index < kSeasonNames.size()
                                            ? std::string(kSeasonNames[index])
                                            : std::to_string(static_cast<int>(value)));
}

std::string PrefController::CurrentSongID() {
    // InitPref writes no entry for the current song or season; this fallback and Spring in
    // CurrentSeasonID take that role.
    return Store().GetString(kCurrentSongID, "Clock");
}
void PrefController::CurrentSongID(std::string_view value) {
    Store().SetString(kCurrentSongID, value);
}

HeadID PrefController::SelectedHeadID() {
    return GetShopItem<HeadID>(kSelectedHeadID);
}
void PrefController::SelectedHeadID(HeadID value) {
    Store().SetInt(kSelectedHeadID, static_cast<std::int32_t>(value));
    EventSystemHelper::EmitEvent(EventSystemHelper::HeadChanged, {value});
}

WingID PrefController::SelectedWingID() {
    return GetShopItem<WingID>(kSelectedWingID);
}
void PrefController::SelectedWingID(WingID value) {
    Store().SetInt(kSelectedWingID, static_cast<std::int32_t>(value));
    EventSystemHelper::EmitEvent(EventSystemHelper::WingChanged, {value});
}

// Each step tests its own keys before writing, so calling this again leaves the player's choices
// alone.
void PrefController::InitPref() {
    InitTutorial();
    InitSettingPref();
    InitPlayerRenderPref();
    InitPlayerInfoPref();
    InitShop();
}

void PrefController::InitTutorial() {
    if (!Store().HasKey(kPlayTutorial)) PlayTutorial(true);
}

// On a first launch these setters also reach the sound manager and emit their change events. When
// a key exists its setter is skipped, so a stored volume is not applied to the sound manager from
// here.
void PrefController::InitSettingPref() {
    if (!Store().HasKey(kVolume)) Volume(1.0f);
    if (!Store().HasKey(kVibration)) Vibration(true);
    if (!Store().HasKey(kEffect)) Effect(true);
    if (!Store().HasKey(kLeftControl)) LeftControl(true);
    if (!Store().HasKey(kJoystickControl)) JoystickControl(true);
}

void PrefController::InitPlayerRenderPref() {
    if (!Store().HasKey(kPlayerRenderID)) PlayerRenderID(::ZorvatGameplay::PlayerRenderID::Square);
}

void PrefController::InitPlayerInfoPref() {
    // The prompt is stored as an ordinary name, so PlayerName returns it until the player enters
    // another.
    if (!Store().HasKey(kPlayerName)) PlayerName("Type your name!!");
}

// Filling in a missing selection emits HeadChanged or WingChanged, just as a choice by the player
// does.
void PrefController::InitShop() {
    if (!Store().HasKey(kSelectedHeadID)) SelectedHeadID(HeadID::None);
    if (!Store().HasKey(kSelectedWingID)) SelectedWingID(WingID::None);
}

}  // namespace ZorvatGameplay
