/*
 * Builds a core that warns, then strikes while a fan of pooled bullets flies out. Prepare puts the
 * core and the bullet holder in the same place, gives the last build's bullets back, and only then
 * calls CreateTween, because Strike takes new bullets from that pool. The core's swell and the
 * bullets' flights start together, so the strike lasts as long as the longer of them.
 */
#include "game/hazards/note_explosion_gameplay.h"

#include <algorithm>

#include "engine/anim/tweens.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/hazards/move_path.h"
#include "game/tween/dot_helper.h"

namespace ZorvatGameplay {

using engine::Tween;
using TweenSystem::DOTHelper;

// The pool is a unique_ptr and cannot be copied, so the members are listed by hand; a field added
// to the class has to be added here too, or copies get its default value.
NoteExplosionGameplay::NoteExplosionGameplay(const NoteExplosionGameplay& other)
    : NoteStrikeGameplay(other),
      AttackTransform(other.AttackTransform),
      AttackSprite(other.AttackSprite),
      AttackCollider(other.AttackCollider),
      BulletHolder(other.BulletHolder),
      BulletTemplate(other.BulletTemplate),
      CacheSide(other.CacheSide) {}

void NoteExplosionGameplay::Prepare() {
    NoteBaseGameplay::Prepare();
    const NoteExplosionData& d = Data();
    CacheSide = d.RandomSide ? GetSide() : d.Side;
    // CacheScale has no effect on this kind.
    if (engine::Transform* core = AttackTransform.Get()) {
        core->SetLocalPosition(CachePosition);
        core->SetLocalRotation(CacheRotation);
        core->SetLocalScale({1, 1, 1});
    }
    if (engine::Transform* holder = BulletHolder.Get()) {
        holder->SetLocalPosition(CachePosition);
        holder->SetLocalRotation(CacheRotation);
    }
    if (engine::Collider2D* collider = AttackCollider.Get()) collider->SetEnabled(false);
    if (engine::GameObject* core = ObjectOf(AttackTransform)) core->SetActive(false);
    if (!AttackPool) AttackPool = MakePiecePool(BulletTemplate, BulletHolder, {.showTaken = false});
    // Has to come before CreateTween, which adds bullets to the list without giving the listed
    // ones back.
    ReleasePieces(*AttackPool, AttackValidTransform, d.BulletCount);
    CreateTween();
    GetGameObject()->SetActive(false);
}

void NoteExplosionGameplay::CreateTween() {
    Stop();
    const NoteExplosionData& d = Data();
    MainTween = engine::Tweens::NewSequence();
    MainTween.Append(Warning(d));
    MainTween.Append(Strike(d));
    ReleasePointOnComplete();
    KeepMainTween();
}

Tween NoteExplosionGameplay::Warning(const NoteExplosionData& d) {
    const float w = d.WarningDuration;
    engine::Transform* core = AttackTransform.Get();
    engine::Sequence warning = engine::Tweens::NewSequence();
    if (d.ShowFromSide) {
        const engine::Vector2 edge = SidePositionRandom(CacheSide);
        Tween entry = DOTHelper::Move(core, {edge.x, edge.y, 0}, CachePosition, w);
        warning.Join(entry.SetEase(engine::Ease::OutQuint));
    }
    // The core spins from 0, not from CacheRotation, so once the warning plays the record's
    // rotation shows only in the bullets' directions.
    warning.Join(
        DOTHelper::AcDeactive(DOTHelper::RotateSpeed(core, 0, w, kSpinSpeed), ObjectOf(AttackTransform)));
    // Ends at 1, where the strike's swell begins, so the core does not jump between the phases.
    warning.Join(DOTHelper::Scale(core, 0.5f, 1, w));
    warning.Join(WarningBlink(AttackSprite.Get(), w, kQuickWarningCycle));
    return warning;
}

Tween NoteExplosionGameplay::Strike(const NoteExplosionData& d) {
    const float s = d.ShowDuration;
    engine::Sequence strike = engine::Tweens::NewSequence();
    Tween swell = DOTHelper::Scale(AttackTransform.Get(), 1, 1.5f, s);
    swell.SetEase(engine::Ease::OutBack);
    strike.Join(DOTHelper::AcDeactive(swell, ObjectOf(AttackTransform)));
    const engine::Ref<engine::Collider2D> collider = AttackCollider;
    auto harm = [collider](bool on) {
        if (engine::Collider2D* c = collider.Get()) c->SetEnabled(on);
    };
    // The collider follows the flash, so the core stops hurting after ShowDuration even while
    // bullets are still flying.
    strike.Join(DOTHelper::Switch(
        StrikeFlash(AttackSprite.Get(), s), [harm] { harm(true); }, [harm] { harm(false); }));

    // All bullets leave together from the holder's centre, bullet 0 along the holder's rotation.
    engine::Sequence bullets = engine::Tweens::NewSequence();
    // A negative count becomes 0, and the loop that divides by n then does not run.
    const int n = std::max(d.BulletCount, 0);
    // MovePath reads its movement from a NoteMoveKeys, so the record's fields are copied into one;
    // another field that MovePath comes to use must be copied here as well.
    NoteMoveKeys flight;
    flight.MoveDuration = d.MoveDuration;
    flight.MoveSpeed = d.MoveSpeed;
    flight.MoveType = d.MoveType;
    flight.Amplitude = d.Amplitude;
    flight.Frequency = d.Frequency;
    for (int i = 0; i < n; ++i) {
        engine::Transform* bullet = AttackPool->Get();
        if (!bullet) break;
        if (auto* sprite = bullet->GetGameObject()->GetComponent<engine::SpriteRenderer>())
            sprite->SetColor(SeasonColor.ColorAttack);
        // Headings split the full turn evenly: of 8 bullets, number 3 leaves at 45 × 3 = 135
        // degrees, measured within the turned holder. If the pool runs out early, the spacing
        // still follows n and the fan keeps a gap.
        Tween path =
            MovePath(bullet, {}, 360.0f / static_cast<float>(n) * static_cast<float>(i), flight, false);
        if (path.IsActive()) bullets.Join(DOTHelper::AcDeactive(path, bullet->GetGameObject()));
        // Listed even when it has no active path, so that the next Prepare gives it back to the
        // pool.
        AttackValidTransform.emplace_back(bullet);
    }
    strike.Join(bullets);
    return strike;
}

}  // namespace ZorvatGameplay
