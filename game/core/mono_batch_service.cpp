/*
 * Calls the update, fixed update and late update work of many components from one persistent
 * object. On registration the component's concrete class is looked up in a cache of the passes it
 * declares, and the component joins one array for each of them. Each array has its own count, and
 * only the slots below that count are in use; the passes walk those slots and removal keeps them
 * contiguous.
 */
#include "game/core/mono_batch_service.h"

#include <typeinfo>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace ZorvatGameplay {

// Tries the cached reference, then a service already in the scene, and creates one only when both
// fail.
MonoBatchService* MonoBatchService::Instance() {
    if (MonoBatchService* live = _instance.Get()) return live;
    _instance = engine::SceneManager::FindObjectOfType<MonoBatchService>();
    if (!_instance) {
        engine::GameObject* object = engine::GameObject::Create("Singleton - MonoBatchService");
        _instance = object->AddComponent<MonoBatchService>();
    }
    return _instance.Get();
}

void MonoBatchService::Awake() {
    if (MonoBatchService* live = _instance.Get(); live && live != this) {
        engine::Log::Warning("Another instance of MonoBatchService is already exist! Destroying self...");
        engine::Destroy(GetGameObject());
        // Leaving here keeps _instance on the live service and the duplicate out of the objects
        // that persist.
        return;
    }
    _instance = this;
    engine::SceneManager::DontDestroyOnLoad(GetGameObject());
}

bool MonoBatchService::HasMethodMapping(std::type_index type) const {
    return _methodMapping.contains(type);
}

void MonoBatchService::AddMethodMapping(const MonoBatch& batch) {
    // The reference is to a polymorphic class, so typeid gives the concrete type; every instance
    // of that class then shares this entry.
    _methodMapping.emplace(std::type_index(typeid(batch)), batch.DeclaredBatchMethods());
}

TypeMethods MonoBatchService::GetMethodMapping(std::type_index type) const {
    const auto it = _methodMapping.find(type);
    return it == _methodMapping.end() ? TypeMethods{} : it->second;
}

void MonoBatchService::AddElement(Array& array, std::int32_t& count, MonoBatch* behaviour) {
    ++count;
    // The count is already raised, so growth comes one slot early: with 8 slots and 7 entries, the
    // eighth entry goes into slot 7 and the array still grows, leaving room past the end.
    if (count >= static_cast<std::int32_t>(array.size())) array.resize(array.size() + kGrowSlots);
    array[static_cast<std::size_t>(count - 1)] = behaviour;
}

void MonoBatchService::AddBatchedBehaviour(MonoBatch* batch) {
    if (!batch) return;
    const std::type_index type(typeid(*batch));
    if (!HasMethodMapping(type)) AddMethodMapping(*batch);
    const TypeMethods methods = GetMethodMapping(type);
    if (methods.HasUpdate) AddElement(_batchedUpdates, _updateCount, batch);
    if (methods.HasFixedUpdate) AddElement(_batchedFixedUpdates, _fixedUpdateCount, batch);
    if (methods.HasLateUpdate) AddElement(_batchedLateUpdates, _lateUpdateCount, batch);
}

void MonoBatchService::RemoveElement(Array& array, std::int32_t& count, MonoBatch* behaviour) {
    for (std::int32_t i = 0; i < count; ++i) {
        auto& slot = array[static_cast<std::size_t>(i)];
        if (slot.Id() != behaviour->Id()) continue;
        auto& last = array[static_cast<std::size_t>(count - 1)];
        // The last entry fills the gap, so removal shifts nothing but does not keep order:
        // removing A from A, B, C leaves C, B.
        slot = last;
        last.Reset();
        --count;
        return;
    }
}

void MonoBatchService::RemoveBatchedBehaviour(MonoBatch* batch) {
    if (!batch) return;
    // This must run while the object is still its full class, as it is in OnDestroy; from a base
    // destructor typeid would name the base and the wrong arrays would be searched.
    const TypeMethods methods = GetMethodMapping(std::type_index(typeid(*batch)));
    if (methods.HasUpdate) RemoveElement(_batchedUpdates, _updateCount, batch);
    if (methods.HasFixedUpdate) RemoveElement(_batchedFixedUpdates, _fixedUpdateCount, batch);
    if (methods.HasLateUpdate) RemoveElement(_batchedLateUpdates, _lateUpdateCount, batch);
}

namespace {

// The count is read afresh at every step: entries added during the pass are reached in it.
template <class Call>
void RunPass(const std::vector<engine::Ref<MonoBatch>>& array, const std::int32_t& count,
             const char* nullMessage, Call call) {
    for (std::int32_t i = 0; i < count; ++i) {
        MonoBatch* batch = array[static_cast<std::size_t>(i)].Get();
        if (!batch) {
            engine::Log::Error(nullMessage);
            continue;
        }
        // A disabled component keeps its slot and is only passed over, so enabling it again needs
        // no new registration.
        if (batch->IsActiveAndEnabled()) call(batch);
    }
}

}  // namespace

void MonoBatchService::OnUpdate() {
    RunPass(_batchedUpdates, _updateCount, "Found Batched Update with null!",
            [](MonoBatch* b) { b->BatchedUpdate(); });
}

void MonoBatchService::OnFixedUpdate() {
    RunPass(_batchedFixedUpdates, _fixedUpdateCount, "Found Batched FixedUpdate with null!",
            [](MonoBatch* b) { b->BatchedFixedUpdate(); });
}

void MonoBatchService::OnLateUpdate() {
    RunPass(_batchedLateUpdates, _lateUpdateCount, "Found Batched LateUpdate with null!",
            [](MonoBatch* b) { b->BatchedLateUpdate(); });
}

}  // namespace ZorvatGameplay
