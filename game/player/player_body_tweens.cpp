/*
 * Squashes the avatar's body for a moment by tweening its x and y scale apart, then sets both back
 * to 1. The caller keeps the two tween handles and passes them in again to restart or stop the
 * effect.
 */
#include "engine/anim/tweens.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "game/player/player_states.h"

namespace ZorvatGameplay {

engine::Tween TweenScaleAxis(engine::Transform* body, int axis, float end, float duration) {
    const engine::Ref<engine::Transform> ref(body);
    return engine::Tweens::ToFloat(
        [ref, axis] {
            // A transform that has gone reads as scale 1, and the setter then does nothing.
            const engine::Vector3 s = ref ? ref->LocalScale() : engine::Vector3{1, 1, 1};
            return axis == 0 ? s.x : s.y;
        },
        [ref, axis](float v) {
            if (engine::Transform* t = ref.Get()) {
                // Reads the scale afresh and replaces one axis, so that the x and y tweens can run
                // together without undoing each other.
                engine::Vector3 s = t->LocalScale();
                (axis == 0 ? s.x : s.y) = v;
                t->SetLocalScale(s);
            }
        },
        end, duration);
}

void SquashBody(engine::Transform* body, float duration, engine::Tween& scaleX, engine::Tween& scaleY) {
    // Old tweens go first, or two would write the same axis.
    scaleX.Kill();
    scaleY.Kill();
    if (!body) return;
    const float y = engine::Random::Range(0.6f, 0.8f);
    const float x = engine::Random::Range(1.1f, 1.5f);
    // Whichever tween ends first resets both axes; they share one duration, so neither is cut
    // short noticeably.
    auto backToOne = [ref = engine::Ref<engine::Transform>(body)] {
        if (engine::Transform* t = ref.Get()) {
            const engine::Vector3 s = t->LocalScale();
            t->SetLocalScale({1, 1, s.z});
        }
    };
    scaleY = TweenScaleAxis(body, 1, y, duration);
    scaleY.SetEase(engine::Ease::OutBack).OnComplete(backToOne);
    scaleX = TweenScaleAxis(body, 0, x, duration);
    scaleX.SetEase(engine::Ease::OutBack).OnComplete(backToOne);
}

void StopSquash(engine::Transform* body, engine::Tween& scaleX, engine::Tween& scaleY) {
    scaleX.Kill();
    scaleY.Kill();
    // Sets the scale directly, since a stopped squash may be halfway.
    if (body) {
        const engine::Vector3 s = body->LocalScale();
        body->SetLocalScale({1, 1, s.z});
    }
}

}  // namespace ZorvatGameplay
