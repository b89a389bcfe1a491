#pragma once

#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "game/charts/note_emitter_data.h"
#include "game/hazards/piece_pool.h"
#include "game/run/life_window.h"
#include "game/run/note_base_gameplay.h"

namespace engine {
class Transform;
}

namespace ZorvatGameplay {

/// A rain of spinning squares that enter together from one screen edge at Timestamp, each at
/// its own place, speed, spin and life. Main sequence: the rain; no completion callback.
class NoteRainSquareGameplay final : public NoteBaseGameplay {
public:
    NoteRainSquareGameplay() = default;
    /// A copy (from a template) starts with a pool and a list of its own.
    NoteRainSquareGameplay(const NoteRainSquareGameplay& other);

    /// Template of one square, with its collider and the "Trap" tag.
    engine::Ref<engine::Transform> BulletTemplate;
    /// At the middle of the record's edge, turned by the record; parent of the squares.
    engine::Ref<engine::Transform> BulletHolder;
    /// Copies of BulletTemplate, named like it; made on the first Prepare().
    std::unique_ptr<PiecePool> PooledBullets;
    /// The squares of the current build.
    std::vector<engine::Ref<engine::Transform>> AllValidBullets;

    const NoteRainSquareData& Data() const { return DataAs<NoteRainSquareData>(); }
    float StartTimestamp() const override { return LifeWindowOf(Data()).start; }
    float NotExistTimestamp() const override { return LifeWindowOf(Data()).notExist; }
    void Prepare() override;
    /// Builds MainTween: the rain; takes the squares.
    void CreateTween();

    /// Spin of a square: a uniform random number in [4, 7] of quarter turns per second, clockwise.
    static constexpr float kSpinFrom = 4, kSpinTo = 7, kQuarterTurn = 90;
};

}  // namespace ZorvatGameplay
