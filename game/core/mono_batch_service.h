#pragma once

#include <cstdint>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/core/mono_batch.h"
#include "game/core/type_methods.h"

namespace ZorvatGameplay {

/// Calls the batched operations of every registered MonoBatch: one engine call per pass serves
/// them all. One service for the whole game; it survives scene changes.
class MonoBatchService : public engine::Behaviour {
public:
    /// Array length at creation, and the step it grows by.
    static constexpr std::int32_t kInitialSlots = 1000;
    static constexpr std::int32_t kGrowSlots = 100;

    /// The recorded service, else an active one in the loaded scenes, else a new one.
    static MonoBatchService* Instance();

    /// Enters `batch` in every pass its class declares; no duplicate check.
    void AddBatchedBehaviour(MonoBatch* batch);
    /// Takes `batch` out of every pass its class declares (the last entry fills its slot).
    void RemoveBatchedBehaviour(MonoBatch* batch);

    /// Used entries and slots of the passes, for diagnostics and tests.
    std::int32_t UpdateCount() const { return _updateCount; }
    std::int32_t FixedUpdateCount() const { return _fixedUpdateCount; }
    std::int32_t LateUpdateCount() const { return _lateUpdateCount; }
    const std::vector<engine::Ref<MonoBatch>>& BatchedUpdates() const { return _batchedUpdates; }
    const std::vector<engine::Ref<MonoBatch>>& BatchedFixedUpdates() const { return _batchedFixedUpdates; }
    const std::vector<engine::Ref<MonoBatch>>& BatchedLateUpdates() const { return _batchedLateUpdates; }

    void Awake() override;
    void Update() override { OnUpdate(); }
    void FixedUpdate() override { OnFixedUpdate(); }
    void LateUpdate() override { OnLateUpdate(); }

private:
    using Array = std::vector<engine::Ref<MonoBatch>>;

    bool HasMethodMapping(std::type_index type) const;
    void AddMethodMapping(const MonoBatch& batch);
    TypeMethods GetMethodMapping(std::type_index type) const;
    static void AddElement(Array& array, std::int32_t& count, MonoBatch* behaviour);
    static void RemoveElement(Array& array, std::int32_t& count, MonoBatch* behaviour);
    void OnUpdate();
    void OnFixedUpdate();
    void OnLateUpdate();

    std::int32_t _updateCount = 0;
    std::int32_t _fixedUpdateCount = 0;
    std::int32_t _lateUpdateCount = 0;
    // Made with the service, not when it wakes: a component placed before it in a scene finds
    // it through Instance() and registers first.
    Array _batchedUpdates = Array(kInitialSlots);
    Array _batchedFixedUpdates = Array(kInitialSlots);
    Array _batchedLateUpdates = Array(kInitialSlots);
    std::unordered_map<std::type_index, TypeMethods> _methodMapping;

    static inline engine::Ref<MonoBatchService> _instance;
};

}  // namespace ZorvatGameplay
