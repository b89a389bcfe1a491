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

/// A beam: its warning fades in, then the beam opens in height to 2, stays and closes again.
/// Main sequence: warning, strike, life, hide, appended; the strike completes at Timestamp.
class NoteLazerGameplay final : public NoteStrikeGameplay {
public:
    /// Placed, turned and scaled by the record; parent of the two parts.
    engine::Ref<engine::Transform> HolderTransform;
    engine::Ref<engine::Transform> WarningTransform;
    /// The harmful part, shown from the strike to the end of the hide.
    engine::Ref<engine::Transform> CollisionTransform;
    engine::Ref<engine::SpriteRenderer> WarningRender;
    engine::Ref<engine::SpriteRenderer> CollisionRender;
    /// Drawn size of both parts: (SizeLazer, 2).
    engine::Vector2 CacheSize;

    const NoteLazerData& Data() const { return DataAs<NoteLazerData>(); }
    float StartTimestamp() const override { return LifeWindowOf(Data()).start; }
    float NotExistTimestamp() const override { return LifeWindowOf(Data()).notExist; }
    void Prepare() override;
    /// Builds MainTween: warning, strike, life, hide.
    void CreateTween();

    /// Drawn height of the open beam.
    static constexpr float kOpenHeight = 2;
    /// Drawn height of the closed beam.
    static constexpr float kClosedHeight = 0.1f;
};

}  // namespace ZorvatGameplay
