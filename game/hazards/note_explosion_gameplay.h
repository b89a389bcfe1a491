#pragma once

#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "game/charts/note_emitter_data.h"
#include "game/charts/note_enums.h"
#include "game/hazards/note_strike_gameplay.h"
#include "game/hazards/piece_pool.h"
#include "game/run/life_window.h"

namespace engine {
class Collider2D;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace ZorvatGameplay {

/// A spinning core that blinks as a warning (optionally flying in from a screen edge), swells,
/// harmful, and bursts into a fan of bullets at the strike's start. Main sequence: warning,
/// strike, appended; the core vanishes at Timestamp.
class NoteExplosionGameplay final : public NoteStrikeGameplay {
public:
    NoteExplosionGameplay() = default;
    /// A copy (from a template) starts with a pool and a list of its own.
    NoteExplosionGameplay(const NoteExplosionGameplay& other);

    /// The core.
    engine::Ref<engine::Transform> AttackTransform;
    engine::Ref<engine::SpriteRenderer> AttackSprite;
    /// The core's harm: off after Prepare(), on from the strike's start.
    engine::Ref<engine::Collider2D> AttackCollider;
    /// Parent of the bullets, at the core's place and turned by the record.
    engine::Ref<engine::Transform> BulletHolder;
    /// Template of one bullet, with its collider and the "Trap" tag.
    engine::Ref<engine::Transform> BulletTemplate;
    /// Copies of BulletTemplate, hidden when taken; made on the first Prepare().
    std::unique_ptr<PiecePool> AttackPool;
    /// The bullets of the current build.
    std::vector<engine::Ref<engine::Transform>> AttackValidTransform;
    /// The edge the core flies in from.
    ZorvatGameplay::Side CacheSide = ZorvatGameplay::Side::Left;

    const NoteExplosionData& Data() const { return DataAs<NoteExplosionData>(); }
    float StartTimestamp() const override { return LifeWindowOf(Data()).start; }
    float NotExistTimestamp() const override { return LifeWindowOf(Data()).notExist; }
    void Prepare() override;
    /// Builds MainTween: warning, strike; takes the bullets.
    void CreateTween();

    /// Spin of the core during the warning, in degrees per second clockwise.
    static constexpr float kSpinSpeed = 540;

private:
    engine::Tween Warning(const NoteExplosionData& d);
    engine::Tween Strike(const NoteExplosionData& d);
};

}  // namespace ZorvatGameplay
