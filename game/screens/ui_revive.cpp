/*
 * Runs the revive offer on three tweens that ShowInside starts together: one reveals No, one calls
 * OnNo, and one fills the time ring. An advert pauses all three, and StopTimers kills them when
 * the screen hides. The offer ends in OnAdvertWatched, which emits the revive event, or in OnNo,
 * which opens the end screen.
 */
#include "game/screens/ui_revive.h"

#include "engine/core/game_object.h"
#include "game/ads/ads_bridge.h"
#include "game/ads/corvane_bridge.h"
#include "game/ads/statistics_events.h"
#include "game/core/event_system_helper.h"
#include "game/player/ui_input_canvas.h"
#include "game/tween/dot_helper.h"
#include "game/ui/ui_controller.h"

namespace ZorvatGameplay {

using Events = EventSystemHelper;
using UISystem::GameUI;
using UISystem::UIController;

void UIRevive::Initialize() {
    UIBase::Initialize();
    if (UISystem::ButtonEffect* yes = YesButton.Get()) yes->onClick.Add([this] { OnYes(); });
    if (UISystem::ButtonEffect* no = NoButton.Get()) {
        no->onClick.Add([this] { OnNo(); });
        no->GetGameObject()->SetActive(false);
    }
    if (TweenSystem::TweenSequence* show = TweenShow.Get()) show->ResetToFromValue();
}

void UIRevive::ShowInside() {
    if (engine::Image* ring = IconTime.Get()) ring->SetFillAmount(0);
    if (UISystem::ButtonEffect* no = NoButton.Get()) no->GetGameObject()->SetActive(false);
    // Kills timers left from an earlier showing, so they cannot reveal No or close this one early.
    StopTimers();
    // The callbacks hold a reference and look the screen up when they run, as it may be gone by
    // then.
    const engine::Ref<UIRevive> self(this);
    tweenShowNoButton = TweenSystem::DOTHelper::AddTweener(kShowNoButtonSeconds).OnComplete([self] {
        if (UIRevive* screen = self.Get())
            if (UISystem::ButtonEffect* no = screen->NoButton.Get()) no->GetGameObject()->SetActive(true);
    });
    tweenAutoClose = TweenSystem::DOTHelper::AddTweener(kAutoCloseSeconds).OnComplete([self] {
        if (UIRevive* screen = self.Get()) screen->OnNo();
    });
    const engine::Ref<engine::Image> ring = IconTime;
    // The tween reads the ring's present fill, so the reset to 0 above has to come first for it to
    // run from 0 to 1.
    tweenIconTime = engine::Tweens::ToFloat([ring] { return ring ? ring->FillAmount() : 0.0f; },
                                            [ring](float fill) {
                                                if (engine::Image* image = ring.Get())
                                                    image->SetFillAmount(fill);
                                            },
                                            1, kAutoCloseSeconds);
    tweenIconTime.SetEase(engine::Ease::Default);
    UIInputCanvas::SetRunInput(false);
}

void UIRevive::HideInside() {
    StopTimers();
}

void UIRevive::StopTimers() {
    watchingAdvert = false;
    tweenShowNoButton.Kill();
    tweenAutoClose.Kill();
    tweenIconTime.Kill();
}

void UIRevive::HoldTimers(bool hold) {
    watchingAdvert = hold;
    // Held together, the timers keep their spacing: paused at 2 s, No appears 1 s after the resume
    // and the offer closes 3.5 s after it.
    for (engine::Tween* timer : {&tweenShowNoButton, &tweenAutoClose, &tweenIconTime}) {
        if (hold)
            timer->Pause();
        else
            timer->Play();
    }
}

void UIRevive::OnYes() {
    if (!CanClick()) return;
    const engine::Ref<UIRevive> self(this);
    const bool shown = AdsBridge::ShowRewardAds(
        [self] {
            if (UIRevive* screen = self.Get()) screen->OnAdvertWatched();
        },
        // Closed before its reward: the offer goes on where it was.
        [self] {
            if (UIRevive* screen = self.Get(); screen && screen->IsShow) screen->HoldTimers(false);
        });
    // When no advert is shown the timers are not held, and the countdown goes on.
    if (shown) HoldTimers(true);
}

void UIRevive::OnAdvertWatched() {
    // A reward that arrives after the offer has closed revives nobody, as OnNo may already have
    // opened the end screen.
    if (!IsShow) return;
    // Undoes the block set in ShowInside, since the run continues from here; OnNo leaves the input
    // off.
    UIInputCanvas::SetRunInput(true);
    UIController::HideUI(false);
    Events::EmitEvent(Events::SuccessReviveADS);
    CorvaneBridge::LogEvent(StatisticsEvents::RewardRevive);
}

// Reached by the No button and by the auto-close timer alike.
void UIRevive::OnNo() {
    if (!CanClick()) return;
    Events::EmitEvent(Events::TimeSurvivorCheckUI);
    UIController::HideUI(false);
    UIController::ShowUI(GameUI::EndGame, false, 99);
}

}  // namespace ZorvatGameplay
