#pragma once

#include "engine/core/object.h"
#include "game/screens/tap_calibration.h"
#include "game/ui/pressable_controls.h"
#include "game/ui/ui_base.h"

namespace engine {
class AudioSource;
class Image;
class Text;
}  // namespace engine

namespace ZorvatGameplay {

/// A pad that reports the moment it is pressed, not when it is let go: a tap's timing is its press.
class TapPad : public UISystem::ButtonEffect {
public:
    engine::CallbackList<> onPress;
    void OnPointerDown(const engine::PointerEvent& event) override {
        ButtonEffect::OnPointerDown(event);
        if (IsInteractable()) onPress.Invoke();
    }
};

/// The offset calibration, opened from the settings. The tap test plays a metronome and takes the
/// player's taps on its 16 beats after four to listen to; the median lateness of the taps becomes
/// the audio offset. The visual test flashes on the beat with the sound off while the player moves
/// the visual offset in steps of 5 ms until the flash looks on time with the sweeping marker.
/// Reset puts both back to 0 at any moment.
class UICalibration : public UISystem::UIBase {
public:
    static constexpr int kLeadInBeats = 4;
    static constexpr int kStepMs = 5;

    engine::Ref<engine::AudioSource> Metronome;
    engine::Ref<UISystem::ButtonEffect> BackButton;
    engine::Ref<UISystem::ButtonEffect> TapTestButton;
    engine::Ref<TapPad> TapButton;
    engine::Ref<UISystem::ButtonEffect> VisualTestButton;
    engine::Ref<UISystem::ButtonEffect> EarlierButton;
    engine::Ref<UISystem::ButtonEffect> LaterButton;
    engine::Ref<UISystem::ButtonEffect> ResetButton;
    engine::Ref<engine::Text> AudioOffsetText;
    engine::Ref<engine::Text> VisualOffsetText;
    engine::Ref<engine::Text> StatusText;
    /// Lit for a tenth of a second on each beat of the visual test.
    engine::Ref<engine::Image> Flash;
    /// Crosses the flash at each beat, at the pace of the beats.
    engine::Ref<engine::RectTransform> Marker;

    enum class Mode { Idle, Tapping, Visual };
    Mode CurrentMode() const { return mode; }

    /// Opens the screen saying that the sound output changed, so that the player calibrates again.
    static void OfferAfterRouteChange();

    void Initialize() override;
    void ShowInside() override;
    void HideInside() override;
    void OnBackPressed() override;
    void Update() override;

    void OnTapTest();
    void OnTap();
    void OnVisualTest();
    void OnVisualStep(int ms);
    void OnReset();

private:
    void Stop();
    void Refresh();
    void SetStatus(const char* text);

    Mode mode = Mode::Idle;
    TapCalibration taps{100, 0};
    bool routeChanged = false;
};

}  // namespace ZorvatGameplay
