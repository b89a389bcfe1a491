/*
 * Reads and writes the comfort settings straight through the shared key-value store, with no
 * cached copy, so a getter sees the latest write. Strengths pass through GetShare and SetShare as
 * whole percentages, switches through GetFlag and SetFlag as 0 or 1.
 */
#include "game/prefs/accessibility_pref.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/store/key_value_store.h"

namespace ZorvatGameplay {
namespace {

constexpr std::string_view kShakeIntensity = "ShakeIntensity";
constexpr std::string_view kFlashIntensity = "FlashIntensity";
constexpr std::string_view kColorBlindPalette = "ColorBlindPalette";
constexpr std::string_view kReducedMotion = "ReducedMotion";
constexpr std::string_view kNoticeShown = "PhotosensitivityNoticeShown";

engine::KeyValueStore& Store() {
    return engine::KeyValueStore::Shared();
}

// Clamping on read keeps the result within 0 to 1 even when the entry holds something else: 250
// reads as 1.0 and -5 as 0.0. A missing key reads as 100, full strength.
float GetShare(std::string_view key) {
    return static_cast<float>(std::clamp(Store().GetInt(key, 100), 0, 100)) / 100.0f;
}

// Rounds to the nearest percent instead of cutting off, so 0.456 is stored as 46 and reads back as
// 0.46.
void SetShare(std::string_view key, float value) {
    Store().SetInt(key, static_cast<int>(std::lround(std::clamp(value, 0.0f, 1.0f) * 100)));
}

bool GetFlag(std::string_view key) {
    return Store().GetInt(key, 0) != 0;
}

void SetFlag(std::string_view key, bool value) {
    Store().SetInt(key, value ? 1 : 0);
}

}  // namespace

float AccessibilityPref::ShakeIntensity() {
    return GetShare(kShakeIntensity);
}
void AccessibilityPref::ShakeIntensity(float value) {
    SetShare(kShakeIntensity, value);
}

float AccessibilityPref::FlashIntensity() {
    return GetShare(kFlashIntensity);
}
void AccessibilityPref::FlashIntensity(float value) {
    SetShare(kFlashIntensity, value);
}

bool AccessibilityPref::ColorBlindPalette() {
    return GetFlag(kColorBlindPalette);
}
void AccessibilityPref::ColorBlindPalette(bool value) {
    SetFlag(kColorBlindPalette, value);
}

bool AccessibilityPref::ReducedMotion() {
    return GetFlag(kReducedMotion);
}
void AccessibilityPref::ReducedMotion(bool value) {
    SetFlag(kReducedMotion, value);
}

bool AccessibilityPref::NoticeShown() {
    return GetFlag(kNoticeShown);
}
void AccessibilityPref::NoticeShown(bool value) {
    SetFlag(kNoticeShown, value);
}

}  // namespace ZorvatGameplay
