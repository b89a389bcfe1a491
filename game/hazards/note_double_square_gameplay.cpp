/*
 * Plays a square and its frame, both under one spinning holder, through a warning and a strike.
 * Prepare returns the parts to their rest state with the colliders off, then CreateTween joins the
 * two phases. No progress is stored between them: Strike works out the holder's angle and the
 * starting scales and size from the same durations and speeds as Warning, so a formula changed in
 * one must be changed in the other.
 */
#include "game/hazards/note_double_square_gameplay.h"

#include <algorithm>

#include "engine/anim/tweens.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/tween/dot_helper.h"

namespace ZorvatGameplay {

using engine::Tween;
using engine::Vector2;
using TweenSystem::DOTHelper;

namespace {

void SetScale(engine::Transform* t, float k) {
    if (t) t->SetLocalScale({k, k, k});
}

}  // namespace

void NoteDoubleSquareGameplay::ActiveCollider(bool value) const {
    for (engine::Collider2D* c : {CenterCollider.Get(), BorderCollider.Get()})
        if (c) c->SetEnabled(value);
}

void NoteDoubleSquareGameplay::Prepare() {
    NoteBaseGameplay::Prepare();
    const NoteDoubleSquareData& d = Data();
    // Settled before CreateTween, because Warning reads CacheSide to find the edge to fly in from.
    CacheSide = d.RandomSide ? GetSide() : d.Side;
    CacheSize = {kBorderSize, kBorderSize};
    if (engine::Transform* holder = HolderTransform.Get()) {
        holder->SetLocalPosition(CachePosition);
        holder->SetLocalScale({CacheScale, CacheScale, CacheScale});
        holder->SetLocalRotation(CacheRotation);
    }
    // An earlier run can leave the parts swollen, and a warning without Reverse sets neither their
    // scales nor the frame's size, so the rest values are restored here.
    SetScale(CenterTransform.Get(), 1);
    SetScale(BorderTransform.Get(), 1);
    if (engine::SpriteRenderer* border = BorderSprite.Get()) border->SetSize(CacheSize);
    ActiveCollider(false);
    if (engine::GameObject* holder = ObjectOf(HolderTransform)) holder->SetActive(false);
    CreateTween();
    GetGameObject()->SetActive(false);
}

void NoteDoubleSquareGameplay::CreateTween() {
    Stop();
    const NoteDoubleSquareData& d = Data();
    MainTween = engine::Tweens::NewSequence();
    MainTween.Append(Warning(d));
    MainTween.Append(Strike(d));
    // The holder is shown from the warning to the end of the strike's spin.
    MainTween.Insert(0, ShownSpan(MainTween.Duration(), ObjectOf(HolderTransform)));
    ReleasePointOnComplete();
    KeepMainTween();
}

Tween NoteDoubleSquareGameplay::Warning(const NoteDoubleSquareData& d) {
    const float w = d.WarningDuration;
    engine::Transform* holder = HolderTransform.Get();
    engine::Sequence warning = engine::Tweens::NewSequence();
    warning.Join(DOTHelper::RotateSpeed(holder, CacheRotation, w, kSpinSpeed));
    if (d.ShowFromSide) {
        const Vector2 edge = SidePositionRandom(CacheSide);
        Tween entry = DOTHelper::Move(holder, {edge.x, edge.y, 0}, CachePosition, w);
        warning.Join(entry.SetEase(engine::Ease::OutQuint));
    }
    // The holder closes in on CacheScale from half of it, or with Reverse from one and a half
    // times: at CacheScale 2 it starts at 1 or at 3.
    warning.Join(DOTHelper::Scale(holder, (d.Reverse ? 1.5f : 0.5f) * CacheScale, CacheScale, w));

    Tween centerBlink = WarningBlink(CenterSprite.Get(), w, kQuickWarningCycle);
    Tween borderBlink = WarningBlink(BorderSprite.Get(), w, kQuickWarningCycle);
    if (d.Reverse) {
        // Both start swollen, in either direction of entry, and shrink back when they strike.
        const float center = 1 + kCenterScaleSpeed * d.LifeCenterDuration;
        // With a LifeBorderDuration of 0.5 the frame starts at scale 1 + 2 × 0.5 = 2 and size 1.75
        // + 5.5 × 0.5 = 4.5.
        const float border = 1 + kBorderScaleSpeed * d.LifeBorderDuration;
        const float size = kBorderSize + kBorderSizeSpeed * d.LifeBorderDuration;
        // The callbacks run after this function has returned, so they capture copies of the
        // references and numbers, and look each target up again when they run.
        const engine::Ref<engine::Transform> centerNode = CenterTransform, borderNode = BorderTransform;
        const engine::Ref<engine::SpriteRenderer> borderSprite = BorderSprite;
        centerBlink.OnStart([centerNode, center] { SetScale(centerNode.Get(), center); });
        borderBlink.OnStart([borderNode, borderSprite, border, size] {
            SetScale(borderNode.Get(), border);
            if (engine::SpriteRenderer* s = borderSprite.Get()) s->SetSize({size, size});
        });
    }
    warning.Join(centerBlink);
    warning.Join(borderBlink);
    return warning;
}

// Takes over where Warning stops. After a WarningDuration of 1.5 the holder has turned 20 × 1.5 =
// 30 degrees clockwise, so the spin resumes at CacheRotation − 30.
Tween NoteDoubleSquareGameplay::Strike(const NoteDoubleSquareData& d) {
    const float w = d.WarningDuration, lc = d.LifeCenterDuration, lb = d.LifeBorderDuration;
    const float sign = d.Reverse ? -1.0f : 1.0f;
    // With a centre life of 0.5, Reverse starts the centre at 3 and speed −4 brings it back to 1;
    // without Reverse it goes from 1 to 3.
    const float centerFrom = d.Reverse ? 1 + kCenterScaleSpeed * lc : 1;
    const float borderFrom = d.Reverse ? 1 + kBorderScaleSpeed * lb : 1;
    const float sizeFrom = d.Reverse ? kBorderSize + kBorderSizeSpeed * lb : kBorderSize;
    engine::Sequence strike = engine::Tweens::NewSequence();

    // The spin goes on from where the warning left it.
    Tween spin = DOTHelper::RotateSpeed(HolderTransform.Get(), CacheRotation - kSpinSpeed * w,
                                        std::max(lb, lc), kSpinSpeed);
    // Both colliders are tied to the spin, which lasts as long as the longer life, so the part
    // that finishes first goes on hurting until the other is done.
    const engine::Ref<NoteDoubleSquareGameplay> self(this);
    strike.Join(DOTHelper::Switch(
        spin,
        [self] {
            if (const NoteDoubleSquareGameplay* note = self.Get()) note->ActiveCollider(true);
        },
        [self] {
            if (const NoteDoubleSquareGameplay* note = self.Get()) note->ActiveCollider(false);
        }));

    Tween center = DOTHelper::ScaleSpeed(CenterTransform.Get(), centerFrom, lc, sign * kCenterScaleSpeed);
    strike.Join(center.SetEase(engine::Ease::OutBack));
    strike.Join(StrikeFlash(CenterSprite.Get(), lc));
    // The frame's drawn size and its transform's scale change together and multiply: size 4.5 at
    // scale 2 spans 9 units in the holder's space.
    Tween size = DOTHelper::SizeSpeed(BorderSprite.Get(), {sizeFrom, sizeFrom}, lb, sign * kBorderSizeSpeed);
    strike.Join(size.SetEase(engine::Ease::OutBack));
    strike.Join(DOTHelper::ScaleSpeed(BorderTransform.Get(), borderFrom, lb, sign * kBorderScaleSpeed));
    strike.Join(StrikeFlash(BorderSprite.Get(), lb));
    return strike;
}

}  // namespace ZorvatGameplay
