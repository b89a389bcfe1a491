/*
 * Stores the two calibrated latencies and combines them into one clock offset. Values are clamped
 * on both write and read, so an out-of-range entry cannot push an offset past the limit.
 */
#include "game/prefs/offset_pref.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/audio/audio_device.h"
#include "engine/store/key_value_store.h"

namespace ZorvatGameplay {
namespace {

constexpr std::string_view kAudioOffset = "AudioOffsetMs";
constexpr std::string_view kVisualOffset = "VisualOffsetMs";

engine::KeyValueStore& Store() {
    return engine::KeyValueStore::Shared();
}

// std::clamp returns a reference, possibly to the temporary -kLimitMs; returning int by value
// copies it in time.
int Clamp(int ms) {
    return std::clamp(ms, -OffsetPref::kLimitMs, OffsetPref::kLimitMs);
}

// The device reports seconds: 0.0426 becomes 43 ms, and 0.5 is cut to 300. Without a current
// device the latency counts as 0.
int DeviceLatencyMs() {
    const engine::AudioDevice* device = engine::AudioDevice::Current();
    return device ? Clamp(static_cast<int>(std::lround(device->ReportedLatency() * 1000))) : 0;
}

}  // namespace

int OffsetPref::AudioOffsetMs() {
    return AudioCalibrated() ? Clamp(Store().GetInt(kAudioOffset)) : DeviceLatencyMs();
}
void OffsetPref::AudioOffsetMs(int value) {
    Store().SetInt(kAudioOffset, Clamp(value));
}

int OffsetPref::VisualOffsetMs() {
    return Clamp(Store().GetInt(kVisualOffset));
}
void OffsetPref::VisualOffsetMs(int value) {
    Store().SetInt(kVisualOffset, Clamp(value));
}

bool OffsetPref::AudioCalibrated() {
    return Store().HasKey(kAudioOffset);
}

// Writing 0 creates the audio key, so AudioCalibrated turns true and the device's latency is no
// longer used.
void OffsetPref::Reset() {
    AudioOffsetMs(0);
    VisualOffsetMs(0);
}

// Audio 120 and visual 40 give 0.08 s; the limits keep the result within ±0.6 s.
float OffsetPref::ClockOffsetSeconds() {
    return static_cast<float>(AudioOffsetMs() - VisualOffsetMs()) / 1000.0f;
}

}  // namespace ZorvatGameplay
