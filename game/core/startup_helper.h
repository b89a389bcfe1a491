#pragma once

namespace ZorvatGameplay {

/// The start-up sequence, run by the boot loading scene after the splash (and before the first
/// frame of a run or a demo): frame rate, number format, tweening capacity, then the song
/// catalogue, the preference defaults and the shop.
class StartupHelper {
public:
    /// 120 frames per second, and the screen never dims or sleeps.
    static void FrameRateInit();
    /// Numbers are written and read with a decimal point, in this thread and every new one.
    static void TextReaderInit();
    /// Tweening capacity, vibration, song catalogue, preference defaults and shop data.
    static void OtherInit();
    /// FrameRateInit, TextReaderInit and OtherInit, in this order.
    static void Initialize();
    /// What a launch sets before its splash: Initialize without its two costly steps, the
    /// tweening capacity and the song catalogue, which the boot loading scene's Initialize
    /// makes after the splash.
    static void InitializeBeforeSplash();

    static constexpr int kTargetFrameRate = 120;
    static constexpr int kTweenCapacity = 6250;
    static constexpr int kSequenceCapacity = 3125;
};

}  // namespace ZorvatGameplay
