// The calibrated offsets and the accessibility settings: ranges, defaults, and a second launch.
#include <gtest/gtest.h>

#include "engine/audio/audio_device.h"
#include "game/prefs/accessibility_pref.h"
#include "game/prefs/offset_pref.h"
#include "tests/prefs/prefs_fixture.h"

namespace {

using namespace ZorvatGameplay;

// A device whose platform reports wireless-headphone latency.
class LateDevice final : public engine::AudioDevice {
public:
    // The latency is in seconds, while OffsetPref answers in milliseconds.
    explicit LateDevice(double latency) : AudioDevice(48000, 2), latency_(latency) {}
    const char* Kind() const override { return "late"; }
    int BufferFrames() const override { return 512; }
    double ReportedLatency() const override { return latency_; }

private:
    double latency_;
};

using OffsetPrefTest = FreshStoreTest;

TEST_F(OffsetPrefTest, TheDevicesLatencyStandsInUntilThePlayerCalibrates) {
    EXPECT_EQ(OffsetPref::AudioOffsetMs(), 0) << "no device";
    {
        // Constructing the device is enough for OffsetPref to find it. 0.1804 seconds are 180.4
        // milliseconds, read as 180.
        const LateDevice device(0.1804);
        EXPECT_EQ(OffsetPref::AudioOffsetMs(), 180);
        // Using the device's latency does not count as a calibration.
        EXPECT_FALSE(OffsetPref::AudioCalibrated());
        OffsetPref::AudioOffsetMs(40);
        EXPECT_EQ(OffsetPref::AudioOffsetMs(), 40);
        // The device still reports its latency here, but the calibration to 0 now takes precedence
        // over it.
        OffsetPref::Reset();
        EXPECT_EQ(OffsetPref::AudioOffsetMs(), 0) << "a reset is a calibration to 0";
    }
    {
        // The calibration to 0 is still in the store, so even a latency of 2000 milliseconds does
        // not show.
        const LateDevice device(2.0);
        EXPECT_EQ(OffsetPref::AudioOffsetMs(), 0);
    }
}

TEST_F(OffsetPrefTest, OffsetsAreClampedAndSurviveARelaunch) {
    struct Case {
        int audio, visual, storedAudio, storedVisual;
    };
    // The cases are a pair within the range, a pair one step past the limits of 300 and -300, and
    // a pair far past them.
    for (const Case c : {Case{120, 30, 120, 30}, Case{301, -301, 300, -300}, Case{-1000, 1000, -300, 300}}) {
        OffsetPref::AudioOffsetMs(c.audio);
        OffsetPref::VisualOffsetMs(c.visual);
        // Reopening the store makes the checks read what was saved.
        Relaunch();
        EXPECT_EQ(OffsetPref::AudioOffsetMs(), c.storedAudio) << c.audio;
        EXPECT_EQ(OffsetPref::VisualOffsetMs(), c.storedVisual) << c.visual;
        // The clock offset is audio minus visual, in seconds: 120 and 30 give 0.09, and the
        // clamped 300 and -300 give 0.6.
        EXPECT_FLOAT_EQ(OffsetPref::ClockOffsetSeconds(), (c.storedAudio - c.storedVisual) / 1000.0f);
    }
    Store().SetInt("VisualOffsetMs", 5000);  // a damaged entry still reads within range
    EXPECT_EQ(OffsetPref::VisualOffsetMs(), 300);
}

using AccessibilityPrefTest = FreshStoreTest;

TEST_F(AccessibilityPrefTest, DefaultsAreTheUsualLookAndSharesStayWithinRange) {
    // The store is still empty, so these are the values the getters supply by themselves.
    EXPECT_FLOAT_EQ(AccessibilityPref::ShakeIntensity(), 1.0f);
    EXPECT_FLOAT_EQ(AccessibilityPref::FlashIntensity(), 1.0f);
    EXPECT_FALSE(AccessibilityPref::ColorBlindPalette());
    EXPECT_FALSE(AccessibilityPref::ReducedMotion());
    EXPECT_FALSE(AccessibilityPref::NoticeShown());

    AccessibilityPref::ShakeIntensity(0.5f);
    // A share below zero is clamped, so -2 reads back as 0 after the relaunch.
    AccessibilityPref::FlashIntensity(-2.0f);
    AccessibilityPref::ColorBlindPalette(true);
    Relaunch();
    EXPECT_FLOAT_EQ(AccessibilityPref::ShakeIntensity(), 0.5f);
    EXPECT_FLOAT_EQ(AccessibilityPref::FlashIntensity(), 0.0f);
    EXPECT_TRUE(AccessibilityPref::ColorBlindPalette());
    // Writing straight to the store goes around the setter, so the getter has to limit the value
    // itself: 250 reads as the full share of 1.
    Store().SetInt("ShakeIntensity", 250);
    EXPECT_FLOAT_EQ(AccessibilityPref::ShakeIntensity(), 1.0f);
}

}  // namespace
