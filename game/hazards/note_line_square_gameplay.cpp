/*
 * Plays a band that crosses the screen along one axis, using one of two pairs of parts, horizontal
 * or vertical. Prepare() turns the record's position and scale into an edge position and a drawn
 * size, which CreateTween() and Length() then read, so it must finish that before the tweens are
 * built. The record's direction picks the sprites, the nodes and the axis that grows, and both
 * methods have to pick the same pair.
 */
#include "game/hazards/note_line_square_gameplay.h"

#include "engine/anim/tween_engine.h"
#include "engine/anim/tweens.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/screen_helper.h"
#include "game/prefs/accessibility_pref.h"
#include "game/tween/dot_helper.h"

namespace ZorvatGameplay {

using engine::Tween;
using TweenSystem::DOTHelper;

void NoteLineSquareGameplay::Prepare() {
    NoteBaseGameplay::Prepare();
    const engine::Vector2 screen = ScreenHelper::Size();
    // CacheScale is the band's half thickness; its rotation has no effect.
    if (Horizontal()) {
        // The screen size is used as half extents around the origin. With a size of (8, 4.5) and a
        // CacheScale of 0.5, a horizontal band starts at x = -8 and measures 16 by 1.
        CachePosition = {-screen.x, CachePosition.y, 0};
        CacheSize = {2 * screen.x, 2 * CacheScale};
    } else {
        // With the same numbers a vertical band starts at y = 4.5 and measures 1 by 9.
        CachePosition = {CachePosition.x, screen.y, 0};
        CacheSize = {2 * CacheScale, 2 * screen.y};
    }
    if (engine::Transform* holder = Holder.Get()) holder->SetLocalPosition(CachePosition);
    if (Horizontal()) {
        for (engine::SpriteRenderer* s : {WarningHorizontalSprite.Get(), AttackHorizontalSprite.Get()})
            if (s) s->SetSize(CacheSize);
    } else {
        for (engine::SpriteRenderer* s : {WarningVerticalSprite.Get(), AttackVerticalSprite.Get()})
            if (s) s->SetSize(CacheSize);
    }
    // All four parts go off, not just the pair in use, because the tweens switch only the chosen
    // pair on and off.
    for (const auto* part : {&WarningHorizontalTransform, &WarningVerticalTransform,
                             &AttackHorizontalTransform, &AttackVerticalTransform})
        if (engine::GameObject* o = ObjectOf(*part)) o->SetActive(false);
    CreateTween();
    GetGameObject()->SetActive(false);
}

// Tweens the long side of the band only; the thickness comes from the size set in Prepare().
Tween NoteLineSquareGameplay::Length(float from, float to, float duration) const {
    return Horizontal() ? DOTHelper::SizeX(AttackHorizontalSprite.Get(), from, to, duration)
                        : DOTHelper::SizeY(AttackVerticalSprite.Get(), from, to, duration);
}

void NoteLineSquareGameplay::CreateTween() {
    Stop();
    const NoteLineSquareData& d = Data();
    const bool horizontal = Horizontal();
    engine::SpriteRenderer* warning =
        horizontal ? WarningHorizontalSprite.Get() : WarningVerticalSprite.Get();
    engine::SpriteRenderer* band = horizontal ? AttackHorizontalSprite.Get() : AttackVerticalSprite.Get();
    const engine::Ref<engine::Transform>& warningNode =
        horizontal ? WarningHorizontalTransform : WarningVerticalTransform;
    const engine::Ref<engine::Transform>& bandNode =
        horizontal ? AttackHorizontalTransform : AttackVerticalTransform;
    const float length = horizontal ? CacheSize.x : CacheSize.y;
    MainTween = engine::Tweens::NewSequence();

    MainTween.Append(DOTHelper::AcDeactive(WarningBlink(warning, d.WarningDuration, kWarningCycle),
                                           ObjectOf(warningNode)));

    engine::Sequence strike = engine::Tweens::NewSequence();
    strike.Join(StrikeFlash(band, d.ShowDuration));
    Tween open = Length(kClosedLength, length, d.ShowDuration);
    if (d.ScaleType == ScaleType::Scale1Direction) {
        // Without a Curve the tween keeps the ease it was created with.
        if (Curve) open.SetEase(Curve);
    } else {
        open.SetEase(engine::Ease::OutBack);
    }
    strike.Join(open);
    if (d.ScaleType == ScaleType::Scale1Direction) {
        // The band trembles across its length once it has opened; the strike lasts that much
        // longer, and the window cuts the end of the hide instead.
        engine::ShakeSettings tremble;
        // The preference scales the strength alone, so the timing of the sequence is the same at
        // any setting; an intensity of 0.5 gives 0.25.
        const float strength = kShakeStrength * AccessibilityPref::ShakeIntensity();
        tremble.strength = horizontal ? engine::Vector3{0, strength, 0} : engine::Vector3{strength, 0, 0};
        tremble.vibrato = kShakeVibrato;
        tremble.randomness = kShakeRandomness;
        tremble.snapping = false;
        tremble.fadeOut = true;
        // The band's own node shakes, not the Holder. With a show of 0.2 seconds the delay starts
        // the shake at 0.2, and the strike ends at 0.3.
        Tween shake = engine::Tweens::ShakePosition(bandNode.Get(), kShakeDuration, tremble);
        shake.SetDelay(d.ShowDuration);
        strike.Join(shake);
    }
    MainTween.Append(strike);

    // This hold needs no switching of its own, since one span inserted below covers strike, life
    // and hide.
    MainTween.Append(DOTHelper::AddTweener(d.LifeDuration));

    engine::Sequence hide = engine::Tweens::NewSequence();
    hide.Join(HideFlash(band, d.HideDuration));
    Tween close = Length(length, kClosedLength, d.HideDuration);
    close.SetEase(engine::Ease::InBack);
    hide.Join(close);
    MainTween.Append(hide);
    // The band is shown from the strike to the end of the hide.
    MainTween.Insert(d.WarningDuration,
                     ShownSpan(MainTween.Duration() - d.WarningDuration, ObjectOf(bandNode)));

    ReleasePointOnComplete();
    KeepMainTween();
}

}  // namespace ZorvatGameplay
