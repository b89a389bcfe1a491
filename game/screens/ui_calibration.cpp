/*
 * Runs the two calibration tests on one metronome source, with `mode` saying which test, if any,
 * is active. The tap test gathers presses through OnTap until TapCalibration has enough, then
 * stores the audio offset; the visual test has no end of its own, and Update redraws the flash and
 * marker from the metronome's position each frame. Both begin with Stop, which returns the screen
 * to idle and writes the default hint, so a caller's own status text has to be set after it.
 */
#include "game/screens/ui_calibration.h"

#include <cmath>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/prefs/offset_pref.h"
#include "game/prefs/pref_controller.h"
#include "game/screens/metronome.h"
#include "game/ui/ui_controller.h"

namespace ZorvatGameplay {

using UISystem::GameUI;
using UISystem::UIController;

namespace {

constexpr float kFlashSeconds = 0.1f;

std::string Milliseconds(int ms) {
    return (ms > 0 ? "+" : "") + std::to_string(ms) + " ms";
}

// Adds no CanClick check; a handler that needs one makes it itself.
void OnClick(const engine::Ref<UISystem::ButtonEffect>& button, std::function<void()> action) {
    if (UISystem::ButtonEffect* b = button.Get()) b->onClick.Add(std::move(action));
}

// Which beat of the metronome `seconds` falls in, and how far into it.
struct BeatPhase {
    // 0 is the first beat; negative before it.
    int beat;
    // In seconds, from 0 up to one period.
    double into;
};
// Rounds down rather than towards zero, so times before the first beat work too: 2.25 beats after
// it gives beat 2, a quarter period in; 0.25 beats before it gives beat -1, three quarters in.
BeatPhase PhaseAt(double seconds) {
    const double period = 60.0 / Metronome::kBpm;
    const double beats = (seconds - Metronome::kFirstBeat) / period;
    const double whole = std::floor(beats);
    return {static_cast<int>(whole), (beats - whole) * period};
}

}  // namespace

void UICalibration::OfferAfterRouteChange() {
    UIController::ShowUI(GameUI::Calibration, false, 99);
    // The flag is set after ShowUI because ShowInside clears it; Refresh then puts the message on
    // the screen.
    if (auto* screen = dynamic_cast<UICalibration*>(UIController::GetUI(GameUI::Calibration))) {
        screen->routeChanged = true;
        screen->Refresh();
    }
}

void UICalibration::Initialize() {
    UIBase::Initialize();
    if (engine::AudioSource* metronome = Metronome.Get()) {
        metronome->SetPlayOnStart(false);
        // Before `::` the compiler looks only for types and namespaces, so this is the Metronome
        // of metronome.h, not the member of the same name.
        metronome->SetClip(Metronome::MakeClip());
    }
    OnClick(BackButton, [this] {
        if (CanClick()) OnBackPressed();
    });
    OnClick(TapTestButton, [this] {
        if (CanClick()) OnTapTest();
    });
    OnClick(VisualTestButton, [this] {
        if (CanClick()) OnVisualTest();
    });
    // The two step buttons skip CanClick, so quick presses in a row all count.
    OnClick(EarlierButton, [this] { OnVisualStep(-kStepMs); });
    OnClick(LaterButton, [this] { OnVisualStep(kStepMs); });
    OnClick(ResetButton, [this] {
        if (CanClick()) OnReset();
    });
    if (TapPad* pad = TapButton.Get()) pad->onPress.Add([this] { OnTap(); });
}

void UICalibration::ShowInside() {
    // Cleared before Stop, whose Refresh would otherwise show the old message again.
    routeChanged = false;
    Stop();
}

void UICalibration::HideInside() {
    Stop();
}

void UICalibration::OnBackPressed() {
    UIController::HideUI(true);
}

void UICalibration::Stop() {
    mode = Mode::Idle;
    if (engine::AudioSource* metronome = Metronome.Get()) metronome->Stop();
    if (engine::Image* flash = Flash.Get()) flash->GetGameObject()->SetActive(false);
    SetStatus("Tap test: tap the pad on each click. Visual test: move the flash until it keeps the beat.");
    // Comes after the hint, so that a pending message about the sound output replaces it.
    Refresh();
}

void UICalibration::Refresh() {
    if (engine::Text* text = AudioOffsetText.Get())
        text->SetText("Audio offset " + Milliseconds(OffsetPref::AudioOffsetMs()));
    if (engine::Text* text = VisualOffsetText.Get())
        text->SetText("Visual offset " + Milliseconds(OffsetPref::VisualOffsetMs()));
    if (routeChanged)
        SetStatus("The sound output changed: calibrate again for these headphones or speakers.");
}

void UICalibration::SetStatus(const char* text) {
    if (engine::Text* status = StatusText.Get()) status->SetText(text);
}

void UICalibration::OnTapTest() {
    Stop();
    engine::AudioSource* metronome = Metronome.Get();
    if (!metronome) return;
    mode = Mode::Tapping;
    // The first counted beat is the one after the lead-in, beat 4 counted from 0. The new object
    // also drops the taps of an earlier attempt.
    taps = TapCalibration(Metronome::kBpm, Metronome::BeatTime(kLeadInBeats));
    // Without looping the source stops at the clip's end, which is how Update notices that too few
    // taps came.
    metronome->SetLoop(false);
    metronome->SetVolume(PrefController::Volume());
    metronome->SetPosition(0);
    metronome->Play();
    SetStatus("Listen to four clicks, then tap on each of the next sixteen.");
}

void UICalibration::OnTap() {
    const engine::AudioSource* metronome = Metronome.Get();
    if (mode != Mode::Tapping || !metronome) return;
    // The lead-in is for listening; a tap half a beat before the first counted click counts.
    const double now = metronome->Position();
    // 30 / kBpm is half a beat, 0.25 s at 120 beats a minute. Earlier taps are turned away here
    // because TapCalibration would count them towards beat 0 and use up some of its 16 places.
    if (now < Metronome::BeatTime(kLeadInBeats) - 30.0 / Metronome::kBpm) return;
    taps.Tap(now);
    if (!taps.Done()) {
        const std::string left = std::to_string(TapCalibration::kBeats - taps.Taps());
        if (engine::Text* status = StatusText.Get()) status->SetText(left + " taps to go");
        return;
    }
    // Stored before Stop, whose Refresh then shows the new offset.
    if (const std::optional<int> offset = taps.OffsetMs()) OffsetPref::AudioOffsetMs(*offset);
    Stop();
    SetStatus("Done: the audio offset is stored.");
}

// Sets no volume, since Update does so on every frame of this test.
void UICalibration::OnVisualTest() {
    Stop();
    engine::AudioSource* metronome = Metronome.Get();
    if (!metronome) return;
    mode = Mode::Visual;
    metronome->SetLoop(true);
    metronome->SetPosition(0);
    metronome->Play();
    SetStatus("Four clicks give the beat; then, in silence, move the flash until it keeps that beat.");
}

// Update reads the stored offset each frame, so a running visual test follows the step at once.
void UICalibration::OnVisualStep(int ms) {
    OffsetPref::VisualOffsetMs(OffsetPref::VisualOffsetMs() + ms);
    Refresh();
}

void UICalibration::OnReset() {
    OffsetPref::Reset();
    Refresh();
}

void UICalibration::Update() {
    engine::AudioSource* metronome = Metronome.Get();
    if (!metronome) return;
    // A finished test has already left Tapping through OnTap, so only an incomplete one gets here.
    if (mode == Mode::Tapping && !metronome->IsPlaying()) {
        // The clicks ran out before sixteen taps: nothing is stored.
        Stop();
        SetStatus("Too few taps: try again.");
        return;
    }
    if (mode != Mode::Visual) return;
    const BeatPhase heard = PhaseAt(metronome->Position());
    // Muted rather than stopped after the lead-in, because the position has to keep running to
    // time the flash.
    metronome->SetVolume(heard.beat < kLeadInBeats ? PrefController::Volume() : 0.0f);
    // The screen shows late by the visual offset: what it draws now is that much ahead.
    const BeatPhase shown = PhaseAt(metronome->Position() + OffsetPref::VisualOffsetMs() / 1000.0);
    // With an offset of 20 ms, position 1.000 s is drawn as 1.020 s. The check on `beat` keeps the
    // flash dark before the first beat.
    if (engine::Image* flash = Flash.Get())
        flash->GetGameObject()->SetActive(shown.beat >= 0 && shown.into < kFlashSeconds);
    if (engine::RectTransform* marker = Marker.Get()) {
        const double period = 60.0 / Metronome::kBpm;
        // The share of the beat gone by: 0 puts the marker at -400, 0.5 at -200, and close to 1 it
        // nears 0 before starting again from the left.
        const auto along = static_cast<float>(shown.into / period);
        // Sweeps in from the left and reaches the flash's centre on the beat.
        marker->SetAnchoredPosition({-400 + 400 * along, marker->AnchoredPosition().y});
    }
}

}  // namespace ZorvatGameplay
