#pragma once

#include <memory>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/charts/note_area_data.h"
#include "game/hazards/note_strike_gameplay.h"
#include "game/run/life_window.h"

namespace engine {
class AnimationCurve;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace ZorvatGameplay {

/// A band across the whole screen width (Horizontal, from the left edge) or height (Vertical,
/// from the top edge): it blinks as a warning, grows along its length from that edge, stays and
/// shrinks back. Main sequence: warning, strike, life, hide, appended.
class NoteLineSquareGameplay final : public NoteStrikeGameplay {
public:
    /// At the band's screen-edge end; the parts grow from it.
    engine::Ref<engine::Transform> Holder;
    engine::Ref<engine::Transform> WarningHorizontalTransform;
    engine::Ref<engine::Transform> WarningVerticalTransform;
    engine::Ref<engine::Transform> AttackHorizontalTransform;
    engine::Ref<engine::Transform> AttackVerticalTransform;
    engine::Ref<engine::SpriteRenderer> WarningHorizontalSprite;
    engine::Ref<engine::SpriteRenderer> WarningVerticalSprite;
    engine::Ref<engine::SpriteRenderer> AttackHorizontalSprite;
    engine::Ref<engine::SpriteRenderer> AttackVerticalSprite;
    /// Easing of the opening for ScaleType Scale1Direction.
    std::shared_ptr<const engine::AnimationCurve> Curve;
    /// Drawn size of the band: the screen's width (or height) by twice CacheScale.
    engine::Vector2 CacheSize;

    const NoteLineSquareData& Data() const { return DataAs<NoteLineSquareData>(); }
    float StartTimestamp() const override { return LifeWindowOf(Data()).start; }
    float NotExistTimestamp() const override { return LifeWindowOf(Data()).notExist; }
    void Prepare() override;
    /// Builds MainTween: warning, strike, life, hide.
    void CreateTween();

    /// Length of the band when it starts to open and when it has closed.
    static constexpr float kClosedLength = 0.1f;
    /// The tremble after a Scale1Direction opening: length, strength across the band, turns per
    /// second, and how far each turn may stray, in degrees.
    static constexpr float kShakeDuration = 0.1f;
    static constexpr float kShakeStrength = 0.5f;
    static constexpr float kShakeVibrato = 20;
    static constexpr float kShakeRandomness = 90;

private:
    bool Horizontal() const { return Data().Direction == Direction::Horizontal; }
    engine::Tween Length(float from, float to, float duration) const;
};

}  // namespace ZorvatGameplay
