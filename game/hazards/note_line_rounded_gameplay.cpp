/*
 * Plays a bar that stays in one place and opens and closes by its drawn height alone. Prepare()
 * places the warning and the harmful part separately, gives both the full size and switches them
 * off; CreateTween() then chains the phases that show them in turn. With a warning of 1 second, a
 * show of 0.2, a life of 2 and a hide of 0.3, the bar is fully open at 1.2 and goes off at 3.5.
 */
#include "game/hazards/note_line_rounded_gameplay.h"

#include "engine/anim/tweens.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "game/tween/dot_helper.h"

namespace ZorvatGameplay {

using engine::Tween;
using TweenSystem::DOTHelper;

void NoteLineRoundedGameplay::Prepare() {
    NoteBaseGameplay::Prepare();
    CacheSize = {kWidth, Data().HeightScale};
    for (engine::Transform* part : {WarningObject.Get(), CollisionObject.Get()}) {
        if (!part) continue;
        part->SetLocalPosition(CachePosition);
        part->SetLocalRotation(CacheRotation);
        part->SetLocalScale({CacheScale, CacheScale, CacheScale});
    }
    // The opening and closing tween only the height, so the width of 2 has to be set here.
    for (engine::SpriteRenderer* sprite : {WarningRender.Get(), CollisionRender.Get()})
        if (sprite) sprite->SetSize(CacheSize);
    for (engine::GameObject* part : {ObjectOf(WarningObject), ObjectOf(CollisionObject)})
        if (part) part->SetActive(false);
    CreateTween();
    GetGameObject()->SetActive(false);
}

void NoteLineRoundedGameplay::CreateTween() {
    Stop();
    const NoteLineRoundedData& d = Data();
    engine::SpriteRenderer* bar = CollisionRender.Get();
    engine::GameObject* barObject = ObjectOf(CollisionObject);
    MainTween = engine::Tweens::NewSequence();

    MainTween.Append(DOTHelper::AcDeactive(
        WarningBlink(WarningRender.Get(), d.WarningDuration, kWarningCycle), ObjectOf(WarningObject)));

    engine::Sequence strike = engine::Tweens::NewSequence();
    strike.Join(StrikeFlash(bar, d.ShowDuration));
    Tween open = DOTHelper::SizeY(bar, kClosedHeight, d.HeightScale, d.ShowDuration);
    // OutBack overshoots: the height passes HeightScale for a moment before it settles there.
    open.SetEase(engine::Ease::OutBack);
    strike.Join(DOTHelper::AcDeactive(open, barObject));
    MainTween.Append(strike);

    MainTween.Append(DOTHelper::AcDeactive(DOTHelper::AddTweener(d.LifeDuration), barObject));

    engine::Sequence hide = engine::Tweens::NewSequence();
    hide.Join(HideFlash(bar, d.HideDuration));
    Tween close = DOTHelper::SizeY(bar, d.HeightScale, kClosedHeight, d.HideDuration);
    // InBack swells the bar a little past HeightScale before it shrinks to kClosedHeight.
    close.SetEase(engine::Ease::InBack);
    hide.Join(DOTHelper::AcDeactive(close, barObject));
    MainTween.Append(hide);

    ReleasePointOnComplete();
    KeepMainTween();
}

}  // namespace ZorvatGameplay
