/*
 * Lends a hazard its small elements from a pool and takes them back before the next build.
 * ResetAttacks has to run before the first TakeAttack, which returns null while there is no pool.
 */
#include "game/hazards/note_attack_gameplay.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace ZorvatGameplay {

NoteAttackGameplay::NoteAttackGameplay(const NoteAttackGameplay& other)
    : NoteBaseGameplay(other), AttackHolder(other.AttackHolder), AttackTemplate(other.AttackTemplate) {}

NoteAttackGameplay::~NoteAttackGameplay() = default;

void NoteAttackGameplay::ResetAttacks(int count) {
    if (!AttackPool) AttackPool = MakePiecePool(AttackTemplate, AttackHolder, {.templateName = true});
    ReleasePieces(*AttackPool, AttackValidTransform, count);
}

engine::Transform* NoteAttackGameplay::TakeAttack() {
    engine::Transform* element = AttackPool ? AttackPool->Get() : nullptr;
    if (!element) return nullptr;
    // A reused element still carries the place, turn and scale of its last build, so all three are
    // reset.
    element->SetLocalPosition({});
    element->SetLocalRotation(0);
    element->SetLocalScale({1, 1, 1});
    AttackValidTransform.emplace_back(element);
    return element;
}

}  // namespace ZorvatGameplay
