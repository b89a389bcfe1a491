#pragma once

#include "engine/core/object.h"
#include "game/charts/note_effect_data.h"
#include "game/hazards/note_attack_gameplay.h"
#include "game/run/life_window.h"

namespace engine {
class BoxCollider2D;
}

namespace ZorvatGameplay {

/// The checkpoint: a red dotted line as tall as the screen that sweeps from the right edge to the
/// left in 5 s. The line's trigger collider sits on AttackHolder and moves with it; the checker
/// that records the checkpoint sits on the same object. It harms nobody and, unlike the other
/// kinds, leaves its root shown after Prepare(). Life window: Timestamp to Timestamp + 5.
class NoteSaveGameplay final : public NoteAttackGameplay {
public:
    /// Box trigger of the line, 0.2 wide and as tall as the screen.
    engine::Ref<engine::BoxCollider2D> AttackCollider;
    /// Number of dots minus one.
    int CountAttack = 0;

    const NoteSaveData& Data() const { return DataAs<NoteSaveData>(); }
    float StartTimestamp() const override { return LifeWindowOf(Data()).start; }
    float NotExistTimestamp() const override { return LifeWindowOf(Data()).notExist; }
    void Prepare() override;
    /// Builds MainTween: every dot shown at the start, and the sweep, joined.
    void CreateTween();

    static constexpr float kSweepDuration = 5;
    /// The dots are this far apart, from the bottom edge up.
    static constexpr float kDotSpacing = 0.6f;
};

}  // namespace ZorvatGameplay
