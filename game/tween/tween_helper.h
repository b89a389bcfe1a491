#pragma once

#include <memory>
#include <utility>

#include "engine/anim/tweens.h"
#include "engine/core/math.h"

namespace TweenSystem {

/// A rotation about the axis facing the viewer, in degrees: the start of a rotation tween.
struct Rotation {
    float degrees = 0;
};

/// Builds the animations of the tween components on the tweening engine.
class TweenHelper {
public:
    /// The named easing when `usingEase`, else the curve as the easing; returns the animation.
    static engine::Tween SetEaseOrCurve(engine::Tween animation, bool usingEase, engine::Ease ease,
                                        const std::shared_ptr<const engine::AnimationCurve>& curve);

    // A private value from `from` to `to` over `duration`, linear until changed, handed to
    // `onUpdate` at every step. `onUpdate` keeps within the tween (captures up to 48 bytes).

    template <class F>
    static engine::Tween AddTweener(float from, float to, float duration, F onUpdate) {
        return Linear(engine::Tweens::ToFloat([from] { return from; }, std::move(onUpdate), to, duration));
    }
    template <class F>
    static engine::Tween AddTweener(engine::Color from, engine::Color to, float duration, F onUpdate) {
        return Linear(engine::Tweens::ToColor([from] { return from; }, std::move(onUpdate), to, duration));
    }
    template <class F>
    static engine::Tween AddTweener(engine::Vector3 from, engine::Vector3 to, float duration, F onUpdate) {
        return Linear(engine::Tweens::ToVector3([from] { return from; }, std::move(onUpdate), to, duration));
    }
    template <class F>
    static engine::Tween AddTweener(engine::Vector2 from, engine::Vector2 to, float duration, F onUpdate) {
        return Linear(engine::Tweens::ToVector2([from] { return from; }, std::move(onUpdate), to, duration));
    }
    /// From a rotation to Euler angles in degrees; `onUpdate` receives Euler angles.
    template <class F>
    static engine::Tween AddTweener(Rotation from, engine::Vector3 toEuler, float duration, F onUpdate) {
        return AddTweener(engine::Vector3{0, 0, from.degrees}, toEuler, duration, std::move(onUpdate));
    }

private:
    static engine::Tween Linear(engine::Tween t) {
        t.SetEase(engine::Ease::Linear);
        return t;
    }
};

}  // namespace TweenSystem
