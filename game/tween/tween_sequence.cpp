/*
 * Chains groups of tween components into one nested animation: each play builds a fresh sequence
 * per group, appends these to the main one and starts it. The main sequence's start and completion
 * callbacks set animating_, send the events and switch the target on and off. Stop and Pause act
 * only while animating_ is true, and building clears it, so a new play counts as running once its
 * start callback or PlayContinue has set it.
 */
#include "game/tween/tween_sequence.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/tween/enum_helper.h"

namespace TweenSystem {
namespace {

constexpr const char* kSkipLoop = "Tween loop infinite. Auto skip this tween.";

// Empty references are skipped, and index n - 1 - k gives the backward order: of three members,
// reverse builds 2, 1, 0.
void Build(TweenJoinSequence& group, bool forward) {
    group.MainSequence = engine::Tweens::NewSequence();
    group.AllTweenerInSequence.clear();
    const int n = static_cast<int>(group.TweenBases.size());
    for (int k = 0; k < n; ++k) {
        TweenBase* t = group.TweenBases[static_cast<std::size_t>(forward ? k : n - 1 - k)].Get();
        if (!t) continue;
        // With SameReverse, a forward style of Loop makes the reverse endless too; a group holding
        // an endless member would never let the next group begin.
        const bool endless = forward ? t->StyleForward == StyleLoop::Loop
                                     : t->StyleReverse == StyleLoop::Loop ||
                                           (t->SameReverse && t->StyleForward == StyleLoop::Loop);
        if (endless) {
            engine::Log::Warning(kSkipLoop);
            continue;
        }
        // The member stores its new animation as MainTween, so it has to be built before that is
        // read.
        forward ? t->TweenForward() : t->TweenReverse();
        const engine::Tween animation = t->MainTween();
        group.AllTweenerInSequence.push_back(animation);
        // Members start together, each after its own delay.
        group.MainSequence.Insert(0, animation);
    }
    group.MainSequence.Pause();
}

}  // namespace

void TweenJoinSequence::TweenForward() {
    Build(*this, true);
}

void TweenJoinSequence::TweenReverse() {
    Build(*this, false);
}

engine::GameObject* TweenSequence::TargetObject() {
    if (!Target) Target = GetGameObject();
    return Target.Get();
}

// TweenOf members take their start values here, while the chain is built, not when their group's
// turn comes.
void TweenSequence::Build(bool forward) {
    TargetObject();
    // Animations still held by the previous chain ignore this; it ends loose ones.
    for (engine::Tween& t : AllTweenerInSequence) t.Complete();
    AllTweenerInSequence.clear();
    engine::Sequence previous = main_;
    main_ = {};
    previous.Kill(false);  // the components stay where they are
    animating_ = false;

    main_ = engine::Tweens::NewSequence();
    const int n = static_cast<int>(AllTweens.size());
    for (int k = 0; k < n; ++k) {
        TweenJoinSequence& group = AllTweens[static_cast<std::size_t>(forward ? k : n - 1 - k)];
        forward ? group.TweenForward() : group.TweenReverse();
        AllTweenerInSequence.insert(AllTweenerInSequence.end(), group.AllTweenerInSequence.begin(),
                                    group.AllTweenerInSequence.end());
        // Appending puts a group after the end of the one before: groups A, B play in reverse as
        // B, then A.
        main_.Append(group.MainSequence);
    }
    engine::Ref<TweenSequence> self(this);
    main_.OnStart([self, forward] {
        if (TweenSequence* s = self.Get()) s->OnStart(forward);
    });
    main_.OnComplete([self, forward] {
        if (TweenSequence* s = self.Get()) s->OnComplete(forward);
    });
    // DelayEvent Forward with DelayTime 0.5 holds a forward play back by 0.5 and a reverse play by
    // 0.
    main_.SetDelay(EnumHelper::HaveOption(DelayEvent, forward ? Event::Forward : Event::Reverse) ? DelayTime
                                                                                                 : 0);
    main_.Pause();
}

void TweenSequence::PlayForward() {
    if (!Active) return;
    TweenForward();
    main_.Play();
}

void TweenSequence::PlayReverse() {
    if (!Active) return;
    TweenReverse();
    main_.Play();
}

void TweenSequence::Play(bool forward) {
    if (forward)
        PlayForward();
    else
        PlayReverse();
}

void TweenSequence::Stop() {
    if (!Active || !animating_) return;
    animating_ = false;
    for (engine::Tween& t : AllTweenerInSequence) t.Complete();
    AllTweenerInSequence.clear();
    engine::Sequence chain = main_;
    // main_ is emptied before the kill runs the completion step, so a finish handler that starts a
    // new play keeps its own chain in main_.
    main_ = {};
    chain.Kill(true);
}

void TweenSequence::Pause() {
    if (!Active || !animating_) return;
    animating_ = false;
    main_.Pause();
}

void TweenSequence::PlayContinue() {
    if (!Active || !main_.IsActive()) return;
    animating_ = true;
    main_.Play();
}

void TweenSequence::ResetToFromValue() {
    for (TweenJoinSequence& group : AllTweens)
        for (engine::Ref<TweenBase>& t : group.TweenBases)
            if (TweenBase* b = t.Get()) b->ResetToFromValue();
}

void TweenSequence::ResetToToValue() {
    for (TweenJoinSequence& group : AllTweens)
        for (engine::Ref<TweenBase>& t : group.TweenBases)
            if (TweenBase* b = t.Get()) b->ResetToToValue();
}

void TweenSequence::OnStart(bool forward) {
    const auto show = forward ? ActiveTarget::ActiveOnStartForward : ActiveTarget::ActiveOnStartReverse;
    if (EnumHelper::HaveOption(ActiveTarget, show))
        if (engine::GameObject* t = TargetObject()) t->SetActive(true);
    animating_ = true;
    if (EnumHelper::HaveOption(EventStart, forward ? Event::Forward : Event::Reverse)) OnStartEvent.Invoke();
}

void TweenSequence::OnComplete(bool forward) {
    if (EnumHelper::HaveOption(EventFinish, forward ? Event::Forward : Event::Reverse))
        OnFinishEvent.Invoke();
    // Cleared before the object is switched off, so that a Stop coming from OnDisable finds
    // nothing running and returns at once.
    animating_ = false;
    const auto hide = forward ? ActiveTarget::DeactiveOnFinishForward : ActiveTarget::DeactiveOnFinishReverse;
    if (EnumHelper::HaveOption(ActiveTarget, hide))
        if (engine::GameObject* t = TargetObject()) t->SetActive(false);
}

void TweenSequence::OnEnable() {
    if (Active && IsAutoplay) Play(Direction == Autoplay::Forward);
}

void TweenSequence::OnDisable() {
    Stop();
}

}  // namespace TweenSystem
