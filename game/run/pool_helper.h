#pragma once

#include <map>
#include <memory>

#include "game/charts/note_id.h"
#include "game/core/object_pool.h"
#include "game/core/singleton_behaviour.h"
#include "game/run/note_base_gameplay.h"

namespace engine {
class Transform;
}

namespace ZorvatGameplay {

/// One pool of hazards per kind, filled with copies of the kind's template from NoteIDTemplates.
/// Idle hazards are switched-off children of the pool owner's object, which survives scene
/// changes when made on first use, so a run's hazards are reused by the next run.
class PoolHelper : public SingletonBehaviour<PoolHelper> {
public:
    using Pool = ObjectPool<NoteBaseGameplay>;

    /// The pools outlive the run's scene, so that the next run reuses the hazards of this one.
    PoolHelper() { SetDontDestroy(true); }
    /// A copy makes pools of its own when it is created.
    PoolHelper(const PoolHelper& other) : SingletonBehaviour<PoolHelper>(other) {}

    /// Made when the component is created; never rebuilt.
    std::map<NoteID, std::unique_ptr<Pool>> NotePool;

    /// A hazard of kind `id`, moved under `parent` when given, at local position 0, unrotated,
    /// scale 1, switched on. Logs "No pool for <kind>." and answers none for a kind without a pool.
    static NoteBaseGameplay* Get(NoteID id, engine::Transform* parent);
    /// Moves the hazard back under the pool owner, resets its placement and returns it to its
    /// pool, which switches it off. A kind without a pool logs the same warning and leaves it.
    static void Release(NoteID id, NoteBaseGameplay* note);

    /// One pool per entry of NoteIDTemplates whose template exists, in list order.
    void CreatePool();
    void LoadInAwake() override { CreatePool(); }

    /// The pool of a kind, or none.
    Pool* PoolOf(NoteID id) const;

private:
    int copies_ = 0;  // hazards made by all pools
};

}  // namespace ZorvatGameplay
