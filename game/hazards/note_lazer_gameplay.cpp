#include "game/hazards/note_lazer_gameplay.h"

#include "engine/anim/tweens.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "game/tween/dot_helper.h"

namespace ZorvatGameplay {

using engine::Tween;
using TweenSystem::DOTHelper;

void NoteLazerGameplay::Prepare() {
    NoteBaseGameplay::Prepare();
    CacheSize = {Data().SizeLazer, kOpenHeight};
    if (engine::Transform* holder = HolderTransform.Get()) {
        holder->SetLocalPosition(CachePosition);
        holder->SetLocalRotation(CacheRotation);
        holder->SetLocalScale({CacheScale, CacheScale, CacheScale});
    }
    for (engine::SpriteRenderer* sprite : {WarningRender.Get(), CollisionRender.Get()})
        if (sprite) sprite->SetSize(CacheSize);
    for (engine::GameObject* part : {ObjectOf(WarningTransform), ObjectOf(CollisionTransform)})
        if (part) part->SetActive(false);
    CreateTween();
    GetGameObject()->SetActive(false);
}

void NoteLazerGameplay::CreateTween() {
    Stop();
    const NoteLazerData& d = Data();
    engine::SpriteRenderer* beam = CollisionRender.Get();
    engine::GameObject* beamObject = ObjectOf(CollisionTransform);
    MainTween = engine::Tweens::NewSequence();

    MainTween.Append(
        DOTHelper::AcDeactive(DOTHelper::Color(WarningRender.Get(), SeasonColor.ColorWarningTrans,
                                               SeasonColor.ColorWarningNoTrans, d.WarningDuration),
                              ObjectOf(WarningTransform)));

    // The height tween writes the whole drawn size with the width the beam has now, so the beam
    // keeps its width. A width tween joined before it would decide nothing played forward, but
    // played back (children visited in reverse) it would write last and narrow the beam: it is
    // left out, so that both directions pass the same sizes.
    engine::Sequence strike = engine::Tweens::NewSequence();
    strike.Join(StrikeFlash(beam, d.ShowDuration));
    Tween open = DOTHelper::SizeY(beam, kClosedHeight, kOpenHeight, d.ShowDuration);
    open.SetEase(engine::Ease::OutQuint);
    strike.Join(DOTHelper::AcDeactive(open, beamObject));
    MainTween.Append(strike);

    MainTween.Append(DOTHelper::AcDeactive(DOTHelper::AddTweener(d.LifeDuration), beamObject));

    engine::Sequence hide = engine::Tweens::NewSequence();
    hide.Join(HideFlash(beam, d.HideDuration));
    Tween close = DOTHelper::SizeY(beam, kOpenHeight, kClosedHeight, d.HideDuration);
    close.SetEase(engine::Ease::OutQuint);
    hide.Join(DOTHelper::AcDeactive(close, beamObject));
    MainTween.Append(hide);

    ReleasePointOnComplete();
    KeepMainTween();
}

}  // namespace ZorvatGameplay
