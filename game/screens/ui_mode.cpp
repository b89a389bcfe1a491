/*
 * Connects the carousel of modes to the preferences, the music and the start of a run. Initialize
 * loads the catalogue, sets up the carousel and stores the focused mode and song, which ShowInside
 * stores again before counting up the scores and switching the music. While the carousel scrolls,
 * the hint and Play groups fade out; when it stops, Play returns only over a playable mode.
 * Pressing Play hands over the practice choice before the loading screen opens.
 */
#include "game/screens/ui_mode.h"

#include "engine/anim/tweens.h"
#include "game/ads/statistics_events.h"
#include "game/charts/song_description.h"
#include "game/prefs/pref_controller.h"
#include "game/run/bgm_controller.h"
#include "game/screens/ui_mode_mode.h"
#include "game/screens/ui_mode_practice.h"
#include "game/screens/ui_mode_song.h"
#include "game/ui/ui_controller.h"

namespace UISystem {

using ZorvatGameplay::BGMController;
using ZorvatGameplay::PrefController;

void UIMode::Initialize() {
    // The catalogue comes first, because UIModeMode::Initialize builds its list of songs from it.
    ZorvatGameplay::SongDescription::Instance()->Initialize();
    if (UIModeScrollMode* modes = ScrollMode.Get()) {
        // Added before the carousel is initialized, so that a scroll reported during its set-up is
        // heard too.
        modes->OnStartScroll.Add([this] { OnStartScroll(); });
        modes->OnEndScroll.Add([this] { OnEndScroll(); });
        modes->Initialize();
    }
    SelectFocused();
    if (ButtonEffect* back = BackButton.Get()) back->onClick.Add([this] { OnBack(); });
    if (ButtonEffect* play = PlayButton.Get()) play->onClick.Add([this] { OnPlay(); });
    if (TweenSystem::TweenSequence* show = TweenShow.Get()) show->ResetToFromValue();
    UIBase::Initialize();
}

// The focused mode and its focused song are the current ones.
void UIMode::SelectFocused() {
    const UIModeScrollMode* modes = ScrollMode.Get();
    const UIModeMode* mode = modes ? modes->FocusedMode() : nullptr;
    // Without a focused mode both preferences keep their values; a mode without a focused song
    // changes the season alone.
    if (!mode) return;
    if (const UIModeSong* song = mode->FocusedSong()) PrefController::CurrentSongID(song->SongID);
    PrefController::CurrentSeasonID(mode->SeasonID);
}

void UIMode::ShowInside() {
    SelectFocused();
    // Every playable mode counts up from 0, not just the focused one, so neighbours already show
    // their scores when scrolled to.
    if (const UIModeScrollMode* modes = ScrollMode.Get())
        for (const auto& element : modes->ModeElements)
            if (UIModeMode* mode = element.Get(); mode && mode->IsPlayable())
                mode->CountBestScore(0, UIModeMode::BestScoreOf(mode->FocusedSong()), kShowCountSeconds);
    BGMController::StopBGMHome();
    BGMController::PlayBGMMode();
}

void UIMode::HideInside() {
    BGMController::StopBGMMode();
}

void UIMode::OnBackPressed() {
    UIController::HideUI(true);
}

// Unlike OnBackPressed, the button is subject to CanClick.
void UIMode::OnBack() {
    if (CanClick()) UIController::HideUI(true);
}

void UIMode::OnPlay() {
    if (!CanClick()) return;
    // Applied before the loading screen is requested, so the choice is in place when the run is
    // prepared.
    if (const UIModePractice* practice = Practice.Get()) practice->ApplyToNextRun();
    UIController::HideUI(false);
    UIController::ShowUI(GameUI::Loading, true, 99);
    ZorvatGameplay::StatisticsEvents::SendPlay();
}

void UIMode::OnStartScroll() {
    FadeGroups(0, kFadeOutSeconds, true);
}

void UIMode::OnEndScroll() {
    const UIModeScrollMode* modes = ScrollMode.Get();
    const UIModeMode* mode = modes ? modes->FocusedMode() : nullptr;
    // Over a mode that is not playable the Play group is left out and stays faded and without
    // input, as the scroll's start left it.
    FadeGroups(1, kFadeInSeconds, mode && mode->IsPlayable());
}

void UIMode::FadeGroups(float alpha, float duration, bool withPlay) {
    // Completed, not killed: a scroll shorter than the 0.15 s fade-out would otherwise leave Play
    // half visible and still taking input when the next fade does not include it.
    ShowHideIdleGroup.Complete();
    ShowHideIdleGroup = engine::Tweens::NewSequence();
    for (engine::CanvasGroup* group : {HeadPhoneC.Get(), withPlay ? PlayC.Get() : nullptr}) {
        if (!group) continue;
        const engine::Ref<engine::CanvasGroup> target(group);
        // The fade begins at the group's present alpha, so it does not jump if the group is
        // already partly or fully there.
        engine::Tween fade = engine::Tweens::ToFloat([target] { return target ? target->Alpha() : 0.0f; },
                                                     [target](float value) {
                                                         if (target) target->SetAlpha(value);
                                                     },
                                                     alpha, duration);
        fade.SetEase(engine::Ease::Linear);
        // A group takes input only while it is fully shown.
        fade.OnComplete([target, alpha] {
            if (!target) return;
            target->SetInteractable(alpha >= 1);
            target->SetBlocksRaycasts(alpha >= 1);
        });
        ShowHideIdleGroup.Join(fade);
    }
}

void UIMode::OnDestroy() {
    ShowHideIdleGroup.Kill();
}

}  // namespace UISystem
