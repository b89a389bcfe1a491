/*
 * Runs one tween at a time for a component, in either direction, and turns its start and
 * completion into events and activation changes. PlayForward and PlayReverse have TweenForward or
 * TweenReverse prepare the tween, then play what running_ holds. Finish attaches callbacks, loops,
 * easing and delay and stores the tween there paused. The animating flag, set by the start
 * callbacks, decides whether Stop and Pause act.
 */
#include "game/tween/tween_base.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/tween/enum_helper.h"
#include "game/tween/tween_helper.h"

namespace TweenSystem {

void TweenBase::PlayForward() {
    if (!Active) return;
    TweenForward();
    running_.tween.Play();
}

void TweenBase::PlayReverse() {
    if (!Active) return;
    TweenReverse();
    running_.tween.Play();
}

void TweenBase::Play(bool forward) {
    if (forward)
        PlayForward();
    else
        PlayReverse();
}

void TweenBase::Stop() {
    if (!Active || !running_.animating) return;
    // Flag and handle are cleared before Kill, so a callback that leads back here, such as a
    // deactivation reaching OnDisable, returns at once.
    running_.animating = false;
    engine::Tween t = running_.tween;
    running_.tween = {};
    t.Kill(true);
}

void TweenBase::Pause() {
    if (!Active || !running_.animating) return;
    running_.animating = false;
    // The handle is kept, as PlayContinue needs it to resume.
    running_.tween.Pause();
}

void TweenBase::PlayContinue() {
    if (!Active || !running_.tween.IsActive()) return;
    running_.animating = true;
    running_.tween.Play();
}

void TweenBase::OnEnable() {
    CacheOnAddComponent();
    if (Active && IsAutoplay) Play(Direction == Autoplay::Forward);
}

void TweenBase::OnDisable() {
    Stop();
}

void TweenBase::OnStartForward() {
    if (EnumHelper::HaveOption(ActiveTarget, ActiveTarget::ActiveOnStartForward))
        GetGameObject()->SetActive(true);
    running_.animating = true;
    if (EnumHelper::HaveOption(EventStart, Event::Forward)) OnStartEvent.Invoke();
}

void TweenBase::OnCompleteForward() {
    if (EnumHelper::HaveOption(EventFinish, Event::Forward)) OnFinishEvent.Invoke();
    // Cleared after the finish event but before deactivation, so that a Stop reached through
    // OnDisable does nothing.
    running_.animating = false;
    if (EnumHelper::HaveOption(ActiveTarget, ActiveTarget::DeactiveOnFinishForward))
        GetGameObject()->SetActive(false);
}

void TweenBase::OnStartReverse() {
    if (EnumHelper::HaveOption(ActiveTarget, ActiveTarget::ActiveOnStartReverse))
        GetGameObject()->SetActive(true);
    running_.animating = true;
    if (EnumHelper::HaveOption(EventStart, Event::Reverse)) OnStartEvent.Invoke();
}

void TweenBase::OnCompleteReverse() {
    if (EnumHelper::HaveOption(EventFinish, Event::Reverse)) OnFinishEvent.Invoke();
    running_.animating = false;
    if (EnumHelper::HaveOption(ActiveTarget, ActiveTarget::DeactiveOnFinishReverse))
        GetGameObject()->SetActive(false);
}

void TweenBase::DiscardMainTween() {
    engine::Tween previous = running_.tween;
    running_.tween = {};
    running_.animating = false;
    previous.Kill(false);
}

void TweenBase::Finish(engine::Tween animation, bool forward, bool once) {
    // The reverse uses its own settings, or with SameReverse the forward ones.
    const bool f = forward || SameReverse;
    const StyleLoop style = once ? StyleLoop::Once : f ? StyleForward : StyleReverse;
    const engine::LoopType loopType = f ? LoopTypeForward : LoopTypeReverse;
    const int loopCount = f ? LoopCountForward : LoopCountReverse;
    // The callbacks hold a Ref and test it on each call, because the tween may outlast this
    // component.
    engine::Ref<TweenBase> self(this);
    animation.OnStart([self, forward] {
        if (TweenBase* t = self.Get()) forward ? t->OnStartForward() : t->OnStartReverse();
    });
    auto complete = [self, forward] {
        if (TweenBase* t = self.Get()) forward ? t->OnCompleteForward() : t->OnCompleteReverse();
    };
    switch (style) {
        case StyleLoop::Once:
            animation.OnComplete(complete);
            break;
        case StyleLoop::Loop:
            // Endless loops get no completion callback, so no finish event or deactivation comes
            // from here.
            animation.SetLoops(-1, loopType);
            break;
        case StyleLoop::LoopWithCount:
            animation.OnComplete(complete);
            // The reverse plays twice the count, as the game has always done.
            animation.SetLoops(forward ? loopCount : loopCount * 2, loopType);
            break;
    }
    TweenHelper::SetEaseOrCurve(animation, f ? UsingEaseForward : UsingEaseReverse,
                                f ? EaseForward : EaseReverse, f ? CurveForward : CurveReverse);
    // The delay flag is also tested against the real direction, even when SameReverse borrows the
    // forward settings.
    animation.SetDelay(
        EnumHelper::HaveOption(DelayEvent, forward ? Event::Forward : Event::Reverse) ? DelayTime : 0);
    animation.Pause();
    running_.tween = animation;
}

void TweenBase::NoTarget() {
    engine::Log::Warning("No target in " + GetGameObject()->Name() + ". Auto destroy tween.");
    // Cleared at once because OnEnable tests Active right after CacheOnAddComponent returns, so
    // autoplay is skipped.
    Active = false;
    engine::Destroy(this);
}

}  // namespace TweenSystem
