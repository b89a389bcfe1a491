/*
 * Drops a spinning square down one column of the screen, then raises five spikes at the bottom,
 * holds them and sinks them. Prepare positions the parts, colours and hides each sprite, and calls
 * CreateTween, which appends the phases in order and lastly inserts the spans that keep the spikes
 * visible.
 */
#include "game/hazards/note_square_fall_gameplay.h"

#include "engine/anim/tweens.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/screen_helper.h"
#include "game/tween/dot_helper.h"

namespace ZorvatGameplay {

using engine::Tween;
using TweenSystem::DOTHelper;

namespace {

engine::GameObject* ObjectOfSprite(const engine::Ref<engine::SpriteRenderer>& sprite) {
    return sprite ? sprite->GetGameObject() : nullptr;
}

}  // namespace

void NoteSquareFallGameplay::Prepare() {
    NoteBaseGameplay::Prepare();
    const float x = CachePosition.x, top = ScreenHelper::Size().y;
    if (engine::Transform* square = SquareTransform.Get()) square->SetLocalPosition({x, top, 0});
    if (engine::Transform* row = AttackHolderTransform.Get()) row->SetLocalPosition({x, -top, 0});
    // The square's sprite is in this list too, so it stays hidden until the drop tween shows it.
    for (const auto* sprite : {&SquareSprite, &AttackLeft2Sprite, &AttackLeft1Sprite, &AttackSprite,
                               &AttackRight1Sprite, &AttackRight2Sprite}) {
        if (engine::SpriteRenderer* s = sprite->Get()) s->SetColor(SeasonColor.ColorAttack);
        if (engine::GameObject* o = ObjectOfSprite(*sprite)) o->SetActive(false);
    }
    CreateTween();
    GetGameObject()->SetActive(false);
}

void NoteSquareFallGameplay::CreateTween() {
    Stop();
    const NoteSquareFallData& d = Data();
    const float x = CachePosition.x, top = ScreenHelper::Size().y;
    engine::Transform* square = SquareTransform.Get();
    MainTween = engine::Tweens::NewSequence();

    engine::Sequence fall = engine::Tweens::NewSequence();
    Tween drop = DOTHelper::Move(square, {x, top, 0}, {x, -top, 0}, d.FallDuration);
    DOTHelper::AcDeactive(drop, ObjectOf(SquareTransform));
    // Without a curve the drop keeps the ease it was created with.
    if (Curve) drop.SetEase(Curve);
    fall.Join(drop);
    // Lasts exactly as long as the drop; a fall of 1 s makes two and a half turns.
    fall.Join(DOTHelper::RotateSpeed(square, 0, d.FallDuration, kSpinSpeed));
    MainTween.Append(fall);

    // Left to right, with the delay each joins with: the crown opens outward, pair by pair.
    const struct {
        const engine::Ref<engine::SpriteRenderer>* sprite;
        float height, delay;
    } spikes[] = {{&AttackSprite, kCenterHeight, 0},
                  {&AttackLeft1Sprite, kInnerHeight, kRiseStagger},
                  {&AttackRight1Sprite, kInnerHeight, 0},
                  {&AttackLeft2Sprite, kOuterHeight, kRiseStagger},
                  {&AttackRight2Sprite, kOuterHeight, 0}};
    engine::Sequence rise = engine::Tweens::NewSequence();
    for (const auto& spike : spikes) {
        Tween up = DOTHelper::SizeY(spike.sprite->Get(), kSunkHeight, spike.height, kRise);
        up.SetEase(engine::Ease::OutBack);
        // Each delay counts from the start of the spike before it, so the order of the table sets
        // the timing: the starts are 0, 0.05, 0.05, 0.1 and 0.1 s, and the last rise ends at 0.45
        // s.
        up.SetDelay(spike.delay);
        rise.Join(up);
    }
    MainTween.Append(rise);
    MainTween.Append(DOTHelper::AddTweener(d.LifeEffect));

    engine::Sequence sink = engine::Tweens::NewSequence();
    for (const auto& spike : spikes) {
        Tween down = DOTHelper::SizeY(spike.sprite->Get(), spike.height, kSunkHeight, kSink);
        down.SetEase(engine::Ease::InBack);
        sink.Join(down);
    }
    MainTween.Append(sink);
    // A spike is shown from the start of its rise to the end of the sinking.
    float rises = d.FallDuration;
    for (const auto& spike : spikes) {
        rises += spike.delay;
        // Needs the sink appended already, since the span runs to MainTween's end. With
        // FallDuration 1 and LifeEffect 2 the total is 3.7 s, so an outer spike is inserted at 1.1
        // for 2.6 s. Ending exactly there, a span doesn't lengthen the sequence for the next one.
        MainTween.Insert(rises, ShownSpan(MainTween.Duration() - rises, ObjectOfSprite(*spike.sprite)));
    }
    KeepMainTween();
}

}  // namespace ZorvatGameplay
