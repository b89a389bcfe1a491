#pragma once

#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "game/charts/note_emitter_data.h"
#include "game/hazards/piece_pool.h"
#include "game/run/note_base_gameplay.h"

namespace engine {
class Transform;
}

namespace ZorvatGameplay {

/// A ring of bullets that spins, then sends its bullets out radially one after another.
/// Main sequence: ring, burst, appended; bullet k leaves at Timestamp + (k + 1) × DelayMove.
class NoteCircleBulletGameplay final : public NoteBaseGameplay {
public:
    NoteCircleBulletGameplay() = default;
    /// A copy (from a template) starts with a pool and a list of its own.
    NoteCircleBulletGameplay(const NoteCircleBulletGameplay& other);

    /// Parent of the bullets; turns about its own origin with the ring.
    engine::Ref<engine::Transform> AttackHolder;
    /// Template of one bullet, with its collider and the "Trap" tag.
    engine::Ref<engine::Transform> AttackTemplate;
    /// Copies of AttackTemplate, shown when taken; made on the first Prepare().
    std::unique_ptr<PiecePool> AttackPool;
    /// The bullets of the current build.
    std::vector<engine::Ref<engine::Transform>> AttackValidTransform;

    const NoteCircleBulletData& Data() const { return DataAs<NoteCircleBulletData>(); }
    float StartTimestamp() const override;
    float NotExistTimestamp() const override;
    void Prepare() override;
    /// Builds MainTween: ring, burst; takes the bullets.
    void CreateTween();
};

}  // namespace ZorvatGameplay
