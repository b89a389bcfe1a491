#pragma once

#include <memory>

#include "engine/anim/tweens.h"
#include "engine/core/component.h"
#include "engine/input/callback_list.h"
#include "game/tween/tween_enums.h"

namespace TweenSystem {

/// What the six tween components share: a start and an end value played forward (towards
/// `ToValue`) or in reverse (towards `FromValue`), each direction with its easing or curve, loop
/// style and delay, start and finish callbacks per direction, and the switching of the object on
/// and off. Building a direction discards the animation built before, so a component plays one
/// direction at a time. Every field is a template (editor) value unless stated.
class TweenBase : public engine::Component {
public:
    bool Active = true;
    TweenSystem::TargetType TargetType = TargetType::Transform;  // set by the cache step
    bool ResetWhenPlay = false;
    TweenSystem::ActiveTarget ActiveTarget = ActiveTarget::None;
    bool IsAutoplay = false;
    Autoplay Direction = Autoplay::Forward;
    Event DelayEvent = Event::None;
    float DelayTime = 0;
    bool SameReverse = false;
    float Duration = 1;

    bool UsingEaseForward = true;
    engine::Ease EaseForward = engine::Ease::Linear;
    std::shared_ptr<const engine::AnimationCurve> CurveForward;
    StyleLoop StyleForward = StyleLoop::Once;
    engine::LoopType LoopTypeForward = engine::LoopType::Restart;
    int LoopCountForward = 1;

    bool UsingEaseReverse = true;
    engine::Ease EaseReverse = engine::Ease::Linear;
    std::shared_ptr<const engine::AnimationCurve> CurveReverse;
    StyleLoop StyleReverse = StyleLoop::Once;
    engine::LoopType LoopTypeReverse = engine::LoopType::Restart;
    int LoopCountReverse = 1;

    Event EventStart = Event::None;
    Event EventFinish = Event::None;
    engine::CallbackList<> OnStartEvent;
    engine::CallbackList<> OnFinishEvent;

    /// An animation is running (not serialized).
    bool Animating() const { return running_.animating; }
    /// The animation last built (not serialized).
    engine::Tween MainTween() const { return running_.tween; }

    void PlayForward();
    void PlayReverse();
    void Play(bool forward);
    /// Ends the running animation at its end (with its completion step, unless it loops without end).
    void Stop();
    void Pause();
    /// Resumes a paused animation; nothing after Stop.
    void PlayContinue();

    /// Build the paused animation of that direction.
    virtual void TweenForward() = 0;
    virtual void TweenReverse() = 0;
    /// Set the target to that value at once.
    virtual void ResetToFromValue() = 0;
    virtual void ResetToToValue() = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    /// Detects the target and stores `TargetType`; a component without a usable target logs it
    /// and removes itself (NoTarget).
    virtual void CacheOnAddComponent() = 0;
    void OnStartForward();
    void OnCompleteForward();
    void OnStartReverse();
    void OnCompleteReverse();

    /// Discards the animation built before, without completing it.
    void DiscardMainTween();
    /// Completes a freshly made value animation as the direction's settings say (start and
    /// completion steps, loops, easing, delay) and keeps it, paused, as MainTween. `once` ignores
    /// the style and loops (an incremental reverse).
    void Finish(engine::Tween animation, bool forward, bool once = false);
    /// Logs the missing target and removes the component.
    void NoTarget();

private:
    // The running animation does not travel with a copy of the component.
    struct Running {
        engine::Tween tween;
        bool animating = false;
        Running() = default;
        Running(const Running&) {}
        Running& operator=(const Running&) { return *this; }
    };
    Running running_;
};

}  // namespace TweenSystem
