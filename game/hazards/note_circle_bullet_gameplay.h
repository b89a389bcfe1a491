#pragma once

#include "game/charts/note_emitter_data.h"
#include "game/hazards/note_attack_gameplay.h"
#include "game/run/life_window.h"

namespace ZorvatGameplay {

/// A ring of bullets that spins, then sends its bullets out radially one after another.
/// Main sequence: ring, burst, appended; bullet k leaves at Timestamp + (k + 1) × DelayMove.
/// AttackHolder turns about its own origin with the ring; the bullets are shown when taken.
class NoteCircleBulletGameplay final : public NoteAttackGameplay {
public:
    const NoteCircleBulletData& Data() const { return DataAs<NoteCircleBulletData>(); }
    float StartTimestamp() const override { return LifeWindowOf(Data()).start; }
    float NotExistTimestamp() const override { return LifeWindowOf(Data()).notExist; }
    void Prepare() override;
    /// Builds MainTween: ring, burst; takes the bullets.
    void CreateTween();
};

}  // namespace ZorvatGameplay
