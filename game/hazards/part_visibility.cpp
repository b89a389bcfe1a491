/*
 * Ties a part's active state to the start and end of a tween, so the sequence that plays the tween
 * also drives visibility.
 */
#include "game/hazards/part_visibility.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/tween/dot_helper.h"

namespace ZorvatGameplay {

engine::Tween HideAtEnd(engine::Tween tween, engine::GameObject* part) {
    TweenSystem::DOTHelper::Deactive(tween, part);
    const engine::Ref<engine::GameObject> object(part);
    // A forward start changes nothing. The callback keeps a Ref, not the raw pointer, so a part
    // destroyed before then is skipped.
    tween.OnStart([object, tween] {
        engine::GameObject* o = object.Get();
        if (o && tween.IsBackwards()) o->SetActive(true);
    });
    return tween;
}

engine::Tween ShownSpan(float duration, engine::GameObject* part) {
    return TweenSystem::DOTHelper::AcDeactive(TweenSystem::DOTHelper::AddTweener(duration), part);
}

engine::GameObject* ObjectOf(const engine::Ref<engine::Transform>& part) {
    return part ? part->GetGameObject() : nullptr;
}

}  // namespace ZorvatGameplay
