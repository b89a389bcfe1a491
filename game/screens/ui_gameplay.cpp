/*
 * Turns events of the run into what the HUD shows. Initialize builds a pool of ticks and
 * subscribes the handlers, which stay subscribed until OnDestroy, so events also arrive while the
 * HUD is hidden. During a showing the handlers move the timeline, place ticks and write the revive
 * count, and HideInside hands the ticks back. Pausing and resuming meet in one count-down:
 * OnStartCountPause starts it, its completion emits ContinueGameplay, and a pause event cuts it
 * short.
 */
#include "game/screens/ui_gameplay.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "game/charts/song_data.h"
#include "game/core/event_system_helper.h"
#include "game/player/ui_input_canvas.h"
#include "game/run/note_controller_gameplay.h"
#include "game/ui/ui_controller.h"

namespace ZorvatGameplay {

using Events = EventSystemHelper;
using UISystem::GameUI;
using UISystem::UIController;

namespace {

constexpr int kTicksReserved = 10;
constexpr int kTicksMax = 10000;
constexpr int kCountFrom = 3, kCountTo = 1;

}  // namespace

void UIGameplay::Initialize() {
    if (UISystem::ButtonEffect* button = BackButton.Get()) button->onClick.Add([this] { OnPauseButton(); });
    if (engine::RectTransform* tick = TickTemplate.Get()) tick->GetGameObject()->SetActive(false);
    if (engine::Text* count = TimePause.Get()) count->GetGameObject()->SetActive(false);
    const engine::Ref<engine::RectTransform> tickTemplate = TickTemplate;
    // Copies are made under the template's own parent, so their anchored positions are measured as
    // the template's are. The factory returns null once the template or its parent is gone, and it
    // holds a Ref to the template instead of reaching through the HUD.
    ticks.pool = std::make_unique<ObjectPool<engine::RectTransform>>(
        [tickTemplate]() -> engine::RectTransform* {
            engine::RectTransform* original = tickTemplate.Get();
            engine::GameObject* bar = original ? original->GetGameObject()->Parent() : nullptr;
            if (!bar) return nullptr;
            engine::GameObject* copy = engine::Instantiate(*original->GetGameObject(), bar->GetTransform());
            return static_cast<engine::RectTransform*>(copy->GetTransform());
        },
        [](engine::RectTransform* tick) { tick->GetGameObject()->SetActive(true); },
        [](engine::RectTransform* tick) { tick->GetGameObject()->SetActive(false); }, nullptr, kTicksReserved,
        kTicksMax);
    validTicks.reserve(kTicksReserved);
    // Stands without a number until the first PlayerCountRevive arrives.
    if (engine::Text* count = ReviveCount.Get()) count->SetText("x");
    Listen(true);
    if (engine::GameObject* group = GroupName.Get()) group->SetActive(false);
    if (TweenSystem::TweenSequence* show = TweenShow.Get()) show->ResetToFromValue();
    // The base is not called: the HUD has no first showing of its own.
    IsInitialize = true;
}

void UIGameplay::OnDestroy() {
    Listen(false);
}

void UIGameplay::Listen(bool on) {
    // Makes repeated calls harmless: a second Listen(true) adds no second set of handlers, and
    // Listen(false) before Initialize does nothing because listening starts false.
    if (on == listening) return;
    listening = on;
    // The same list serves both directions, so a handler added here is also removed in OnDestroy.
    // The registrations hold this object, so they must not outlive it.
    Events::SetListening(on, Events::TimeAudioChange, this, &UIGameplay::OnTimeAudioChange);
    Events::SetListening(on, Events::PlayerEndGame, this, &UIGameplay::OnPlayerEndGame);
    Events::SetListening(on, Events::PlayerCanReviveADS, this, &UIGameplay::OnPlayerCanReviveADS);
    Events::SetListening(on, Events::SetSaveIconUI, this, &UIGameplay::OnSetSaveIconUI);
    Events::SetListening(on, Events::PlayerCountRevive, this, &UIGameplay::OnPlayerCountRevive);
    Events::SetListening(on, Events::StartCountPause, this, &UIGameplay::OnStartCountPause);
    Events::SetListening(on, Events::PlayerFirstMove, this, &UIGameplay::OnPlayerFirstMove);
    Events::SetListening(on, Events::PauseGameplay, this, &UIGameplay::OnPauseGameplay);
}

void UIGameplay::ShowInside() {
    const std::shared_ptr<const SongData> song = NoteControllerGameplay::RunSong();
    if (engine::Text* title = SongName.Get()) title->SetText(song ? song->SongName().value_or("") : "");
    if (engine::Text* author = AuthorName.Get()) author->SetText(song ? song->AuthorName().value_or("") : "");
    // A run whose first move came before its HUD opened (a replay's loading screen still up)
    // does not get its title back.
    if (TweenSystem::TweenAlpha* fade = GroupNameTween.Get(); fade && !firstMoveSeen) fade->PlayForward();
    // Each showing begins at the start of the song until OnTimeAudioChange brings a position.
    if (engine::Slider* timeline = Timeline.Get()) timeline->SetValueWithoutNotify(0);
}

void UIGameplay::HideInside() {
    // Cleared on hiding, not on showing: the first move can come before ShowInside, which would
    // otherwise lose it and fade the title in.
    firstMoveSeen = false;
    if (engine::GameObject* group = GroupName.Get()) group->SetActive(false);
    // Ticks return to the pool for the next showing. The list is emptied afterwards so that no
    // tick is released twice.
    for (const auto& tick : validTicks)
        if (engine::RectTransform* t = tick.Get(); t && ticks.pool) ticks.pool->Release(t);
    validTicks.clear();
}

void UIGameplay::OnTimeAudioChange(const EventPayload& payload) {
    // A fraction of 1.2 is cut to 1, and -0.1 fails the test against 0 and gives 0.
    const float fraction = payload.Get<float>(0);
    // A value that is not a number reads as the start.
    if (engine::Slider* timeline = Timeline.Get())
        timeline->SetValueWithoutNotify(fraction > 0 ? std::min(fraction, 1.0f) : 0.0f);
}

void UIGameplay::OnPlayerEndGame() {
    UIController::ShowUI(GameUI::EndGame, false, 99);
}

void UIGameplay::OnPlayerCanReviveADS() {
    // This HUD listens to the same event, so OnPauseGameplay also ends a count-down in progress.
    Events::EmitEvent(Events::PauseGameplay);
    UIController::ShowUI(GameUI::Revive, false, 99);
}

void UIGameplay::OnSetSaveIconUI(const EventPayload& payload) {
    engine::RectTransform* tick = ticks.pool ? ticks.pool->Get() : nullptr;
    if (!tick) return;
    // The payload scales the full span: 0.5 puts the tick 311 units along, 1 at 622.
    tick->SetAnchoredPosition({payload.Get<float>(0) * kTimelineSpan, 0});
    validTicks.emplace_back(tick);
}

void UIGameplay::OnPlayerCountRevive(const EventPayload& payload) {
    if (engine::Text* count = ReviveCount.Get()) count->SetText("x " + std::to_string(payload.Get<int>(0)));
}

void UIGameplay::OnStartCountPause() {
    // Ends an earlier count first, so that two counts never write the same label or resume the run
    // twice.
    StopCountDown();
    engine::Text* label = TimePause.Get();
    if (!label) return;
    label->GetGameObject()->SetActive(true);
    // Recorded together with the text below, so the tween's callback skips the 3 that is already
    // on screen.
    countShown = kCountFrom;
    label->SetText(std::to_string(countShown));
    // The callbacks reach the HUD through a Ref tested on each call, so they do not depend on it
    // outliving the tween.
    const engine::Ref<UIGameplay> self(this);
    countDown = engine::Tweens::ToInt([] { return kCountFrom; },
                                      [self](int value) {
                                          UIGameplay* hud = self.Get();
                                          engine::Text* text = hud ? hud->TimePause.Get() : nullptr;
                                          // The tween reports far more often than the number
                                          // changes; the text is rewritten only when it differs
                                          // from countShown.
                                          if (!text || value == hud->countShown) return;
                                          hud->countShown = value;
                                          text->SetText(std::to_string(value));
                                      },
                                      kCountTo, kCountDownSeconds);
    countDown.SetEase(engine::Ease::Linear).OnComplete([self] {
        if (UIGameplay* hud = self.Get())
            if (engine::Text* text = hud->TimePause.Get()) text->GetGameObject()->SetActive(false);
        // Input is on again before listeners hear that the run continues.
        UIInputCanvas::SetRunInput(true);
        Events::EmitEvent(Events::ContinueGameplay);
    });
}

void UIGameplay::OnPauseGameplay() {
    // A pause during the count-down (the button, the window losing focus) ends it: the run
    // resumes only after the next Continue.
    StopCountDown();
}

void UIGameplay::StopCountDown() {
    // Only the completion step resumes the run, and it also hides the label; a count cut short
    // therefore has to hide the label here.
    countDown.Kill();
    if (engine::Text* label = TimePause.Get()) label->GetGameObject()->SetActive(false);
}

void UIGameplay::OnPlayerFirstMove() {
    // Kept even when there is no title to fade, and read by ShowInside if the HUD opens later.
    firstMoveSeen = true;
    if (TweenSystem::TweenAlpha* fade = GroupNameTween.Get()) fade->PlayReverse();
}

void UIGameplay::OnPauseButton() {
    // A press that CanClick refuses neither opens the pause screen nor pauses the run.
    if (!CanClick()) return;
    UIController::ShowUI(GameUI::Pause, false, 99);
    Events::EmitEvent(Events::PauseGameplay);
}

}  // namespace ZorvatGameplay
