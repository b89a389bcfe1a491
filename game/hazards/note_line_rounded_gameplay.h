#pragma once

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/charts/note_area_data.h"
#include "game/hazards/note_strike_gameplay.h"
#include "game/run/life_window.h"

namespace engine {
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace ZorvatGameplay {

/// A capsule-shaped bar: it blinks as a warning, opens in height, stays and closes again.
/// Main sequence: warning, strike, life, hide, appended; the strike completes at Timestamp.
class NoteLineRoundedGameplay final : public NoteStrikeGameplay {
public:
    engine::Ref<engine::Transform> WarningObject;
    /// The harmful bar, shown from the strike to the end of the hide.
    engine::Ref<engine::Transform> CollisionObject;
    engine::Ref<engine::SpriteRenderer> WarningRender;
    engine::Ref<engine::SpriteRenderer> CollisionRender;
    /// Drawn size of both parts: (2, HeightScale).
    engine::Vector2 CacheSize;

    const NoteLineRoundedData& Data() const { return DataAs<NoteLineRoundedData>(); }
    float StartTimestamp() const override { return LifeWindowOf(Data()).start; }
    float NotExistTimestamp() const override { return LifeWindowOf(Data()).notExist; }
    void Prepare() override;
    /// Builds MainTween: warning, strike, life, hide.
    void CreateTween();

    /// Drawn width of the bar.
    static constexpr float kWidth = 2;
    /// Drawn height of the closed bar.
    static constexpr float kClosedHeight = 0.1f;
};

}  // namespace ZorvatGameplay
