/*
 * Sends a burst of squares across the screen from one side, with all of them setting off together.
 * Prepare places and turns the holder, hands the last build's squares back to the pool, then has
 * CreateTween take squares again and join a timed move and a spin for each into MainTween. Random
 * values are drawn while building, so the finished tween keeps them.
 */
#include "game/hazards/note_rain_square_gameplay.h"

#include <algorithm>

#include "engine/anim/tweens.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "game/tween/dot_helper.h"

namespace ZorvatGameplay {

using engine::Random;
using TweenSystem::DOTHelper;

// Written by hand because PooledBullets is a unique_ptr, which can't be copied; it and
// AllValidBullets are left out of the list and start empty.
NoteRainSquareGameplay::NoteRainSquareGameplay(const NoteRainSquareGameplay& other)
    : NoteBaseGameplay(other), BulletTemplate(other.BulletTemplate), BulletHolder(other.BulletHolder) {}

void NoteRainSquareGameplay::Prepare() {
    NoteBaseGameplay::Prepare();
    const NoteRainSquareData& d = Data();
    if (d.RandomRotation) CacheRotation = Random::Range(d.RandomRotationFrom, d.RandomRotationTo);
    if (engine::Transform* holder = BulletHolder.Get()) {
        const engine::Vector2 middle = SidePositionAnchor(d.Side);
        holder->SetLocalPosition({middle.x, middle.y, 0});
        holder->SetLocalRotation(CacheRotation);
    }
    if (!PooledBullets)
        PooledBullets =
            MakePiecePool(BulletTemplate, BulletHolder, {.showTaken = true, .templateName = true});
    // Must come before CreateTween, which only appends to AllValidBullets and would otherwise add
    // to the previous build's list.
    ReleasePieces(*PooledBullets, AllValidBullets, d.BulletCount);
    CreateTween();
    GetGameObject()->SetActive(false);
}

void NoteRainSquareGameplay::CreateTween() {
    Stop();
    const NoteRainSquareData& d = Data();
    MainTween = engine::Tweens::NewSequence();
    const float heading = SideAngleAnchor(d.Side);
    for (int i = 0; i < d.BulletCount; ++i) {
        engine::Transform* square = PooledBullets->Get();
        if (!square) break;
        engine::GameObject* object = square->GetGameObject();
        if (auto* sprite = object->GetComponent<engine::SpriteRenderer>())
            sprite->SetColor(SeasonColor.ColorAttack);
        // The pool is made with showTaken, so the square is hidden again here until its own move
        // shows it.
        object->SetActive(false);
        const float scale = d.RandomScale ? Random::Range(d.RandomScaleFrom, d.RandomScaleTo) : d.Scale;
        square->SetLocalScale({scale, scale, scale});
        const engine::Vector2 along = SidePositionAnchorRandom(d.Side);
        const engine::Vector3 start{along.x, along.y, 0};
        const float life = d.RandomBulletLifeTime ? Random::Range(d.BulletLifeTimeFrom, d.BulletLifeTimeTo)
                                                  : d.BulletLifeTime;
        const float speed =
            d.RandomBulletSpeed ? Random::Range(d.BulletSpeedFrom, d.BulletSpeedTo) : d.BulletSpeed;
        MainTween.Join(
            DOTHelper::AcDeactive(DOTHelper::MoveSpeed(square, start, heading, life, speed), object));
        // A draw of 5 gives 450 degrees per second. The spin gets the same life as the move, so
        // both end together.
        const float spin = Random::Range(kSpinFrom, kSpinTo) * kQuarterTurn;
        MainTween.Join(DOTHelper::RotateSpeed(square, 0, life, spin));
        AllValidBullets.emplace_back(square);
    }
    KeepMainTween();
}

}  // namespace ZorvatGameplay
