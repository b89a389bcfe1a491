#pragma once

#include <vector>

#include "engine/anim/tweens.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/input/callback_list.h"
#include "game/tween/tween_base.h"

namespace engine {
class GameObject;
}

namespace TweenSystem {

/// A group of tween components that play together inside a sequence.
struct TweenJoinSequence {
    std::vector<engine::Ref<TweenBase>> TweenBases;   // in order (template value)
    std::vector<engine::Tween> AllTweenerInSequence;  // the component animations of the last build
    engine::Sequence MainSequence;                    // the group's animation of the last build

    /// Build the paused group forward (components first to last) or in reverse (last to first).
    /// Members that would loop without end are left out with a warning.
    void TweenForward();
    void TweenReverse();
};

/// Groups of tween components played one group after another: forward first to last, each member
/// forward; in reverse last to first, each member in reverse. The whole chain has its own delay,
/// start and finish callbacks and switches `Target` on and off. Each play rebuilds the chain from
/// the components' current values (or their reset values), so a play can abandon another at any
/// time. Every screen's show and hide animation is one.
class TweenSequence : public engine::Component {
public:
    bool Active = true;
    engine::Ref<engine::GameObject> Target;  // the sequence's own object when not set
    TweenSystem::ActiveTarget ActiveTarget = ActiveTarget::None;
    bool IsAutoplay = false;
    Autoplay Direction = Autoplay::Forward;
    Event DelayEvent = Event::None;
    float DelayTime = 0;
    std::vector<TweenJoinSequence> AllTweens;
    Event EventStart = Event::None;
    Event EventFinish = Event::None;
    engine::CallbackList<> OnStartEvent;
    engine::CallbackList<> OnFinishEvent;
    /// Every component animation of the last build (not serialized).
    std::vector<engine::Tween> AllTweenerInSequence;

    bool Animating() const { return animating_; }
    engine::Sequence MainSequence() const { return main_; }

    void PlayForward();
    void PlayReverse();
    void Play(bool forward);
    /// Ends the chain at once at the end of its direction, with the completion step.
    void Stop();
    void Pause();
    void PlayContinue();
    void TweenForward() { Build(true); }
    void TweenReverse() { Build(false); }
    /// Sets every component to its FromValue (ToValue) at once, groups and members in order.
    void ResetToFromValue();
    void ResetToToValue();

    void OnEnable() override;
    void OnDisable() override;

private:
    void Build(bool forward);
    void OnStart(bool forward);
    void OnComplete(bool forward);
    engine::GameObject* TargetObject();

    bool animating_ = false;
    engine::Sequence main_;
};

}  // namespace TweenSystem
