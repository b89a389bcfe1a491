/*
 * Ties a component's registration with the batch service to its own waking and destruction.
 */
#include "game/core/mono_batch.h"

#include "game/core/mono_batch_service.h"

namespace ZorvatGameplay {

void MonoBatch::Awake() {
    _manager = MonoBatchService::Instance();
    _manager->AddBatchedBehaviour(this);
    LoadInAwake();
}

void MonoBatch::OnDestroy() {
    // Instance() is avoided here because it would create a service if none were left.
    if (MonoBatchService* manager = _manager.Get()) manager->RemoveBatchedBehaviour(this);
}

}  // namespace ZorvatGameplay
