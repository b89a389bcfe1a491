#include "game/hazards/note_mover_gameplay.h"

#include "engine/anim/tweens.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/hazards/move_path.h"
#include "game/tween/dot_helper.h"

namespace ZorvatGameplay {

using engine::Tween;
using engine::Vector3;
using TweenSystem::DOTHelper;

namespace {

engine::GameObject* ObjectOf(const engine::Ref<engine::Transform>& t) {
    return t ? t->GetGameObject() : nullptr;
}

}  // namespace

void NoteMoverGameplay::Prepare() {
    NoteBaseGameplay::Prepare();
    if (engine::Transform* shape = AttackTransform.Get()) {
        shape->SetLocalPosition(CachePosition);
        shape->SetLocalRotation(CacheRotation);
        shape->SetLocalScale({CacheScale, CacheScale, CacheScale});
        shape->GetGameObject()->SetActive(false);
    }
    if (engine::SpriteRenderer* sprite = AttackSprite.Get()) sprite->SetColor(SeasonColor.ColorAttack);
    if (engine::Collider2D* collider = AttackCollider.Get()) collider->SetEnabled(false);
    CreateTween();
    GetGameObject()->SetActive(false);
}

void NoteMoverGameplay::ArmCollider() const {
    if (engine::Collider2D* collider = AttackCollider.Get()) collider->SetEnabled(true);
}

// DOTHelper::Active(tween, action) with the action held by the tween itself: its std::function
// would take the heap for a captured Ref, and a revive rebuilds every hazard while the run plays.
Tween NoteMoverGameplay::ArmOnStart(Tween tween) {
    if (tween.Duration() <= 0) {
        // A zero-length path arms at its completion, as the shortcut does.
        tween.OnComplete([self = engine::Ref<NoteMoverGameplay>(this)] {
            if (const NoteMoverGameplay* note = self.Get()) note->ArmCollider();
        });
        return tween;
    }
    tween.OnStart([self = engine::Ref<NoteMoverGameplay>(this), tween] {
        if (tween.IsBackwards()) return;  // an entry from the end is no forward pass
        if (const NoteMoverGameplay* note = self.Get()) note->ArmCollider();
    });
    return tween;
}

void NoteMoverGameplay::CreateTween() {
    Stop();
    const MoverKeys k = Keys();
    MainTween = engine::Tweens::NewSequence();
    MainTween.Append(ShowTween(k.show, AttackTransform.Get(), AttackSprite.Get()));
    if (k.show.ShowType == AnimationType::Scale || k.show.ShowType == AnimationType::Fade)
        MainTween.Join(RestOnSpot(k.show.ShowDuration));
    MainTween.Append(IdleTween(k.idle));

    engine::Sequence move = engine::Tweens::NewSequence();
    move.Join(DOTHelper::AcDeactive(DOTHelper::AddTweener(k.move.MoveDuration), ObjectOf(AttackTransform)));
    if (k.spin && k.spin->MoveRotate)
        move.Join(DOTHelper::RotateSpeed(AttackTransform.Get(), CacheRotation, k.move.MoveDuration,
                                         k.spin->RotateSpeed * 5));
    if (Tween path = PathTween(k.move, FacesAlongWave()); path.IsActive()) move.Join(ArmOnStart(path));
    MainTween.Append(move);

    MainTween.Append(HideTween(k.hide, AttackTransform.Get(), AttackSprite.Get(), MoveEnd(k.move)));
    ReleasePointOnComplete();
    KeepMainTween();
}

// A wave can start off the spot (the cosine): phases before the move that do not move the shape
// hold it on its spot, so that playing back from the move shows it where a seek shows it.
Tween NoteMoverGameplay::RestOnSpot(float duration) {
    return DOTHelper::Move(AttackTransform.Get(), CachePosition, CachePosition, duration);
}

Tween NoteMoverGameplay::IdleTween(float idle) {
    if (idle <= 0) return DOTHelper::AddTweener(0);
    engine::GameObject* shape = ObjectOf(AttackTransform);
    Tween rest = DOTHelper::AcDeactive(RestOnSpot(idle), shape);
    if (!ArmedWhileIdle()) return rest;
    engine::Sequence hold = engine::Tweens::NewSequence();
    hold.Join(ArmOnStart(DOTHelper::AddTweener(idle)));
    hold.Join(rest);
    return hold;
}

Tween NoteMoverGameplay::PathTween(const NoteMoveKeys& m, bool faceAlong) {
    return MovePath(AttackTransform.Get(), CachePosition, CacheRotation, m, faceAlong);
}

Vector3 NoteMoverGameplay::MoveEnd(const NoteMoveKeys& m) const {
    return MovePathEnd(CachePosition, CacheRotation, m);
}

}  // namespace ZorvatGameplay
