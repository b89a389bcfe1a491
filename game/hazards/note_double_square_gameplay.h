#pragma once

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/charts/note_area_data.h"
#include "game/charts/note_enums.h"
#include "game/hazards/note_strike_gameplay.h"
#include "game/run/life_window.h"

namespace engine {
class Collider2D;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace ZorvatGameplay {

/// A square inside a square frame, spinning: it blinks as a warning (optionally flying in from a
/// screen edge), then at Timestamp both strike, the centre and the frame swelling (or, with
/// Reverse, shrinking back to their rest sizes). Main sequence: warning, strike, appended.
class NoteDoubleSquareGameplay final : public NoteStrikeGameplay {
public:
    /// Placed, turned and scaled by the record; spins through warning and strike.
    engine::Ref<engine::Transform> HolderTransform;
    engine::Ref<engine::Transform> CenterTransform;
    engine::Ref<engine::SpriteRenderer> CenterSprite;
    engine::Ref<engine::Collider2D> CenterCollider;
    engine::Ref<engine::Transform> BorderTransform;
    /// A sliced frame whose drawn size swells.
    engine::Ref<engine::SpriteRenderer> BorderSprite;
    engine::Ref<engine::Collider2D> BorderCollider;
    /// The edge the pair flies in from.
    ZorvatGameplay::Side CacheSide = ZorvatGameplay::Side::Left;
    /// Rest drawn size of the frame.
    engine::Vector2 CacheSize;

    const NoteDoubleSquareData& Data() const { return DataAs<NoteDoubleSquareData>(); }
    float StartTimestamp() const override { return LifeWindowOf(Data()).start; }
    float NotExistTimestamp() const override { return LifeWindowOf(Data()).notExist; }
    void Prepare() override;
    /// Builds MainTween: warning, strike.
    void CreateTween();
    /// Switches both colliders.
    void ActiveCollider(bool value) const;

    /// Rest drawn size of the frame, and how fast it and the scales swell per second.
    static constexpr float kBorderSize = 1.75f;
    static constexpr float kBorderSizeSpeed = 5.5f;
    static constexpr float kBorderScaleSpeed = 2;
    static constexpr float kCenterScaleSpeed = 4;
    /// Spin of the holder, in degrees per second clockwise.
    static constexpr float kSpinSpeed = 20;

private:
    engine::Tween Warning(const NoteDoubleSquareData& d);
    engine::Tween Strike(const NoteDoubleSquareData& d);
};

}  // namespace ZorvatGameplay
