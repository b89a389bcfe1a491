#include "game/hazards/note_attack_gameplay.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace ZorvatGameplay {

namespace {

void Hide(engine::Transform* element) {
    element->GetGameObject()->SetActive(false);
}

}  // namespace

NoteAttackGameplay::NoteAttackGameplay(const NoteAttackGameplay& other)
    : NoteBaseGameplay(other), AttackHolder(other.AttackHolder), AttackTemplate(other.AttackTemplate) {}

NoteAttackGameplay::~NoteAttackGameplay() = default;

void NoteAttackGameplay::ResetAttacks(int count) {
    if (!AttackPool) {
        if (engine::Transform* t = AttackTemplate.Get()) Hide(t);
        const engine::Ref<NoteAttackGameplay> self(this);
        AttackPool = std::make_unique<ObjectPool<engine::Transform>>(
            [self]() -> engine::Transform* {
                const NoteAttackGameplay* note = self.Get();
                engine::Transform* source = note ? note->AttackTemplate.Get() : nullptr;
                if (!source) return nullptr;
                engine::GameObject* copy =
                    engine::Instantiate(*source->GetGameObject(), note->AttackHolder.Get());
                copy->SetName(source->GetGameObject()->Name());
                return copy->GetTransform();
            },
            Hide, Hide, nullptr);
    }
    for (const engine::Ref<engine::Transform>& element : AttackValidTransform)
        if (engine::Transform* t = element.Get()) AttackPool->Release(t);
    AttackValidTransform.clear();
    AttackValidTransform.reserve(static_cast<std::size_t>(std::max(count, 0)));
}

engine::Transform* NoteAttackGameplay::TakeAttack() {
    engine::Transform* element = AttackPool ? AttackPool->Get() : nullptr;
    if (!element) return nullptr;
    element->SetLocalPosition({});
    element->SetLocalRotation(0);
    element->SetLocalScale({1, 1, 1});
    AttackValidTransform.emplace_back(element);
    return element;
}

}  // namespace ZorvatGameplay
