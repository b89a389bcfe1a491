/*
 * Forwards the calls made on Tweens to the tween engine. SetCapacity, Make and NewSequence fetch
 * the engine through one helper that logs an error when there is none, and the creating calls then
 * return an empty handle. The transform shakes hold their target through a Ref and check it on
 * each read and write.
 */
#include "engine/anim/tweens.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace engine {

namespace {
TweenEngine* Door() {
    TweenEngine* e = TweenEngine::Require();
    if (!e) Log::Error("No tween engine: tweens need a running Engine.");
    return e;
}
}  // namespace

void Tweens::SetCapacity(int tweens, int sequences) {
    if (TweenEngine* e = Door()) e->SetCapacity(tweens, sequences);
}

Tween Tweens::Make(TweenValueKind kind, TweenReader reader, TweenWriter writer, const TweenValue& end,
                   float duration) {
    TweenEngine* e = Door();
    return e ? e->CreateValue(kind, std::move(reader), std::move(writer), end, duration) : Tween{};
}

Tween Tweens::ShakePosition(Transform* target, float duration, const ShakeSettings& settings) {
    Ref<Transform> ref(target);
    // If the transform is gone when the start is read, a zero position stands in, and the writer
    // then does nothing.
    return Shake([ref] { return ref ? ref->LocalPosition() : Vector3{}; },
                 [ref](Vector3 p) {
                     if (Transform* t = ref.Get()) t->SetLocalPosition(p);
                 },
                 duration, settings);
}

Tween Tweens::ShakeScale(Transform* target, float duration, const ShakeSettings& settings) {
    Ref<Transform> ref(target);
    return Shake(
        [ref] {
            return ref ? ref->LocalScale() : Vector3{1, 1, 1};
        },
        [ref](Vector3 s) {
            if (Transform* t = ref.Get()) t->SetLocalScale(s);
        },
        duration, settings);
}

Sequence Tweens::NewSequence() {
    TweenEngine* e = Door();
    return e ? e->CreateSequence() : Sequence{};
}

void Tweens::KillAll() {
    // With no current engine there is nothing to kill, so this stays silent instead of logging.
    if (TweenEngine* e = TweenEngine::Current()) e->KillAll();
}

}  // namespace engine
