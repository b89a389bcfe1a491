#pragma once

#include <memory>

#include "engine/core/object.h"
#include "game/charts/note_emitter_data.h"
#include "game/hazards/note_strike_gameplay.h"
#include "game/run/life_window.h"

namespace engine {
class AnimationCurve;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace ZorvatGameplay {

/// A square that falls spinning from the top edge, lands on the bottom edge at Timestamp and
/// raises a crown of five spikes there, which stand and sink again. Main sequence: fall, spikes
/// up, hold, spikes down, appended; no completion callback.
class NoteSquareFallGameplay final : public NoteStrikeGameplay {
public:
    /// The row of spikes, on the bottom edge.
    engine::Ref<engine::Transform> AttackHolderTransform;
    /// The falling square.
    engine::Ref<engine::Transform> SquareTransform;
    engine::Ref<engine::SpriteRenderer> SquareSprite;
    /// The five spikes from left to right; each grows upward from the edge.
    engine::Ref<engine::SpriteRenderer> AttackLeft2Sprite;
    engine::Ref<engine::SpriteRenderer> AttackLeft1Sprite;
    engine::Ref<engine::SpriteRenderer> AttackSprite;
    engine::Ref<engine::SpriteRenderer> AttackRight1Sprite;
    engine::Ref<engine::SpriteRenderer> AttackRight2Sprite;
    /// Easing of the fall.
    std::shared_ptr<const engine::AnimationCurve> Curve;

    const NoteSquareFallData& Data() const { return DataAs<NoteSquareFallData>(); }
    float StartTimestamp() const override { return LifeWindowOf(Data()).start; }
    float NotExistTimestamp() const override { return LifeWindowOf(Data()).notExist; }
    void Prepare() override;
    /// Builds MainTween: fall, spikes up, hold, spikes down.
    void CreateTween();

    /// Height of a sunk spike; heights of the centre, inner and outer spikes standing.
    static constexpr float kSunkHeight = 0.15f;
    static constexpr float kCenterHeight = 2, kInnerHeight = 2.75f, kOuterHeight = 3.5f;
    /// Lengths of the rise (each spike, and the whole crown with its stagger) and of the sinking.
    static constexpr float kRise = 0.35f, kRiseStagger = 0.05f, kRisePhase = 0.45f, kSink = 0.25f;
    /// Spin of the falling square, in degrees per second clockwise.
    static constexpr float kSpinSpeed = 900;
};

}  // namespace ZorvatGameplay
