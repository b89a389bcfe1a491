/*
 * Turns a record's show and hide keys into one tween each, choosing scale, side, move or fade by
 * type. Showing runs from the keyed or random value to the resting state (CacheScale,
 * CachePosition or alpha 1), and hiding runs away from it. Random values are drawn when the tween
 * is built, so replaying that tween repeats them.
 */
#include "game/hazards/note_shape_gameplay.h"

#include "engine/anim/ease.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/screen_helper.h"
#include "game/tween/dot_helper.h"

namespace ZorvatGameplay {

using engine::Tween;
using engine::Vector3;
using TweenSystem::DOTHelper;

namespace {

// Works through the handle: AcDeactive and SetEase change the tween it refers to, so the same
// handle is returned. A null shape is passed on as a null object.
Tween Decorate(Tween tween, engine::Transform* shape, EasingCurve ease) {
    DOTHelper::AcDeactive(tween, shape ? shape->GetGameObject() : nullptr);
    tween.SetEase(engine::EaseFromNumber(static_cast<int>(ease)));
    return tween;
}

Vector3 Flat(engine::Vector2 p) {
    return {p.x, p.y, 0};
}

}  // namespace

Tween NoteShapeGameplay::ShowTween(const NoteShowKeys& keys, engine::Transform* shape,
                                   engine::SpriteRenderer* sprite) {
    const float d = keys.ShowDuration;
    switch (keys.ShowType) {
        case AnimationType::Scale: {
            // With CacheScale 2 the random start lies between 0 and 2, so a random show never
            // begins larger than the resting size.
            const float from = keys.ShowRandom ? engine::Random::Range(0.0f, CacheScale) : keys.ShowScale;
            return Decorate(DOTHelper::Scale(shape, from, CacheScale, d), shape, keys.ShowEase);
        }
        case AnimationType::Side: {
            const Vector3 from = Flat(keys.ShowRandom ? SidePositionRandom(keys.ShowSide)
                                                      : SidePosition(keys.ShowSide, CachePosition.XY()));
            return Decorate(DOTHelper::MoveRotateAngle(shape, from, CachePosition, d), shape, keys.ShowEase);
        }
        case AnimationType::Move: {
            // The random point replaces both keyed coordinates; ShowMoveX and ShowMoveY are then
            // ignored.
            const Vector3 from = keys.ShowRandom ? ScreenHelper::GetNextPointWithoutImportList()
                                                 : Vector3(keys.ShowMoveX, keys.ShowMoveY, 0);
            return Decorate(DOTHelper::MoveRotateAngle(shape, from, CachePosition, d), shape, keys.ShowEase);
        }
        case AnimationType::Fade: {
            const float from = keys.ShowRandom ? engine::Random::Range(0.0f, 1.0f) : keys.ShowFade;
            return Decorate(DOTHelper::Alpha(sprite, from, 1, d), shape, keys.ShowEase);
        }
        case AnimationType::None:
            break;
    }
    // This hold doesn't touch the shape, so with None nothing in this phase activates it. Callers
    // still get a valid tween to chain.
    return DOTHelper::AddTweener(0);
}

Tween NoteShapeGameplay::HideTween(const NoteHideKeys& keys, engine::Transform* shape,
                                   engine::SpriteRenderer* sprite, Vector3 start) {
    const float d = keys.HideDuration;
    switch (keys.HideType) {
        case AnimationType::Scale: {
            const float to = keys.HideRandom ? engine::Random::Range(0.0f, CacheScale) : keys.HideScale;
            // Starts from CacheScale, where a Scale show ends, so the size doesn't jump between
            // the phases.
            return Decorate(DOTHelper::Scale(shape, CacheScale, to, d), shape, keys.HideEase);
        }
        case AnimationType::Side: {
            // The exit keeps the other coordinate of where the shape started, not of where it is.
            const Vector3 to = Flat(keys.HideRandom ? SidePositionRandom(keys.HideSide)
                                                    : SidePosition(keys.HideSide, CachePosition.XY()));
            return Decorate(DOTHelper::MoveRotateAngle(shape, start, to, d), shape, keys.HideEase);
        }
        case AnimationType::Move: {
            const Vector3 to = keys.HideRandom ? ScreenHelper::GetNextPointWithoutImportList()
                                               : Vector3(keys.HideMoveX, keys.HideMoveY, 0);
            return Decorate(DOTHelper::MoveRotateAngle(shape, start, to, d), shape, keys.HideEase);
        }
        case AnimationType::Fade: {
            const float to = keys.HideRandom ? engine::Random::Range(0.0f, 1.0f) : keys.HideFade;
            // Starts from full alpha, matching the end of a Fade show. A HideFade above 0 leaves
            // the sprite partly visible until the wrapper deactivates the shape.
            return Decorate(DOTHelper::Alpha(sprite, 1, to, d), shape, keys.HideEase);
        }
        case AnimationType::None:
            break;
    }
    // As in ShowTween, the hold has no visibility change attached: with None the shape isn't
    // deactivated here.
    return DOTHelper::AddTweener(0);
}

}  // namespace ZorvatGameplay
