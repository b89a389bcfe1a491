#pragma once

#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "game/hazards/piece_pool.h"
#include "game/run/note_base_gameplay.h"

namespace engine {
class Transform;
}

namespace ZorvatGameplay {

/// The base of the hazards that play many copies of one small element (the trains, the wave line,
/// the checkpoint and the emitters): the element template, the pool of its copies and the copies
/// the current build uses. Elements are pooled per hazard object, so a rebuild after a revive, or
/// the next run, makes no new element unless a record asks for more.
class NoteAttackGameplay : public NoteBaseGameplay {
public:
    NoteAttackGameplay() = default;
    /// A copy (from a template) starts with a pool and a list of its own.
    NoteAttackGameplay(const NoteAttackGameplay& other);
    ~NoteAttackGameplay() override;

    /// Parent of every element.
    engine::Ref<engine::Transform> AttackHolder;
    /// Template of one element; carries the element's collider (and "Trap" where it hurts).
    engine::Ref<engine::Transform> AttackTemplate;
    /// Copies of AttackTemplate under AttackHolder; made on the first Prepare(), kept for life.
    std::unique_ptr<PiecePool> AttackPool;
    /// The elements taken by the current build.
    std::vector<engine::Ref<engine::Transform>> AttackValidTransform;

protected:
    /// Makes the pool when it does not exist yet (hiding the template first), gives every listed
    /// element back and empties the list, with room for `count` elements.
    void ResetAttacks(int count);
    /// An element from the pool, hidden, at local position 0, unrotated, scale 1; listed.
    engine::Transform* TakeAttack();
};

}  // namespace ZorvatGameplay
