/*
 * Plays a disc or ring through its phases as one sequence. Prepare puts both parts at the cached
 * position, rotation and scale and hides them before CreateTween builds the sequence. From the
 * strike on, each phase starts at the scale where the one before it ended, so a change to one
 * phase's end scale must reach the next.
 */
#include "game/hazards/note_circle_gameplay.h"

#include "engine/anim/tweens.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "game/tween/dot_helper.h"

namespace ZorvatGameplay {

using engine::Tween;
using TweenSystem::DOTHelper;

void NoteCircleShapeGameplay::Prepare() {
    NoteBaseGameplay::Prepare();
    for (engine::Transform* part : {WarningTransform.Get(), AttackTransform.Get()}) {
        if (!part) continue;
        part->SetLocalPosition(CachePosition);
        part->SetLocalRotation(CacheRotation);
        part->SetLocalScale({CacheScale, CacheScale, CacheScale});
        part->GetGameObject()->SetActive(false);
    }
    CreateTween();
    GetGameObject()->SetActive(false);
}

void NoteCircleShapeGameplay::CreateTween() {
    if (CompletesPreviousTween()) MainTween.Complete();
    Stop();
    const NoteCircleKeys& k = Keys();
    engine::Transform* attack = AttackTransform.Get();
    engine::GameObject* attackObject = ObjectOf(AttackTransform);
    MainTween = engine::Tweens::NewSequence();

    MainTween.Append(DOTHelper::AcDeactive(
        WarningBlink(WarningSprite.Get(), k.WarningDuration, kWarningCycle), ObjectOf(WarningTransform)));

    engine::Sequence strike = engine::Tweens::NewSequence();
    strike.Join(StrikeFlash(AttackSprite.Get(), k.ShowDuration));
    Tween grow = DOTHelper::Scale(attack, 0, CacheScale, k.ShowDuration);
    // OutBack overshoots CacheScale before settling, which gives the pop; a disc that goes on
    // growing uses Linear and passes into its life without the overshoot.
    grow.SetEase(k.ScaleUpInLife ? engine::Ease::Linear : engine::Ease::OutBack);
    strike.Join(grow);
    MainTween.Append(strike);

    // Growing through its life, the disc gains a third of its scale every second.
    const float growth = CacheScale / 3;
    // Without growth a plain tween of LifeDuration fills the time, so the hide starts at the same
    // moment either way.
    MainTween.Append(k.ScaleUpInLife ? DOTHelper::ScaleSpeed(attack, CacheScale, k.LifeDuration, growth)
                                     : DOTHelper::AddTweener(k.LifeDuration));

    // The shrink has to start from the scale the life reached: with CacheScale 3 the growth is 1
    // per second, so a LifeDuration of 2 gives an end of 5.
    const float end =
        k.ScaleUpInLife ? DOTHelper::ScaleEndAfterScaleSpeed(CacheScale, k.LifeDuration, growth) : CacheScale;
    engine::Sequence hide = engine::Tweens::NewSequence();
    hide.Join(HideFlash(AttackSprite.Get(), k.HideDuration));
    Tween shrink = DOTHelper::Scale(attack, end, 0, k.HideDuration);
    shrink.SetEase(engine::Ease::InBack);
    hide.Join(shrink);
    MainTween.Append(hide);
    // The disc is shown from the strike to the end of the hide.
    MainTween.Insert(k.WarningDuration,
                     ShownSpan(k.ShowDuration + k.LifeDuration + k.HideDuration, attackObject));

    ReleasePointOnComplete();
    KeepMainTween();
}

}  // namespace ZorvatGameplay
