/*
 * Keeps hazards for reuse, one pool per kind. CreatePool gives each pool callbacks to copy a
 * template, switch a hazard on and switch it off. Get and Release then find the pool by kind, so a
 * hazard must be released under the kind it was taken with.
 */
#include "game/run/pool_helper.h"

#include <bit>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "game/charts/note_id_templates.h"

namespace ZorvatGameplay {

namespace {

void ResetPlacement(engine::Transform* t) {
    t->SetLocalPosition({0, 0, 0});
    t->SetLocalRotation(0);
    t->SetLocalScale({1, 1, 1});
}

void WarnNoPool(NoteID id) {
    engine::Log::Warning("No pool for " + std::string(NoteIDName(id)) + ".");
}

constexpr std::string_view kCloneSuffix = "(Clone)";

}  // namespace

void PoolHelper::CreatePool() {
    NotePool.clear();
    NoteIDTemplates* table = NoteIDTemplates::Instance();
    // Without the table the map stays empty, and Get warns and answers none.
    if (!table) return;
    for (const IDAndTemplate& entry : table->IDAndTemplates) {
        // The table holds each kind at most once; a later entry cannot replace a pool.
        if (NotePool.count(entry.ID)) continue;
        engine::GameObject* templateObject = NoteIDTemplates::GetTemplate(entry.ID);
        if (!templateObject || !templateObject->GetComponent<NoteBaseGameplay>()) continue;
        const engine::Ref<engine::GameObject> source(templateObject);
        const engine::Ref<PoolHelper> owner(this);
        // The callback lives as long as its pool, so it holds references it can test instead of
        // raw pointers; a lost template or owner yields no copy.
        auto create = [source, owner]() -> NoteBaseGameplay* {
            engine::GameObject* original = source.Get();
            PoolHelper* helper = owner.Get();
            if (!original || !helper) return nullptr;
            // Copies handed out while the pools fill leave the owner at once; they come back
            // during runs, so its list of children keeps room for all of them.
            engine::GameObject* holder = helper->GetGameObject();
            ++helper->copies_;
            // Room grows by powers of two over the copies of all pools: the 10th copy asks for 16
            // places, the 17th for 32.
            holder->ReserveChildren(static_cast<int>(std::bit_ceil(static_cast<unsigned>(helper->copies_))));
            engine::GameObject* copy = engine::Instantiate(*original, helper->GetTransform());
            std::string name = copy->Name();
            // "Spike(Clone)" becomes "Spike"; a name without the suffix stays as it is.
            if (name.ends_with(kCloneSuffix)) name.resize(name.size() - kCloneSuffix.size());
            copy->SetName(std::move(name));
            return copy->GetComponent<NoteBaseGameplay>();
        };
        auto onGet = [](NoteBaseGameplay* note) {
            ResetPlacement(note->GetTransform());
            note->GetGameObject()->SetActive(true);
        };
        auto onRelease = [](NoteBaseGameplay* note) {
            // Switched off first, so that the jump back to the origin happens while the hazard is
            // inactive.
            note->GetGameObject()->SetActive(false);
            ResetPlacement(note->GetTransform());
        };
        NotePool.emplace(entry.ID, std::make_unique<Pool>(create, onGet, onRelease, nullptr, 10, 10000));
    }
}

PoolHelper::Pool* PoolHelper::PoolOf(NoteID id) const {
    const auto it = NotePool.find(id);
    return it == NotePool.end() ? nullptr : it->second.get();
}

NoteBaseGameplay* PoolHelper::Get(NoteID id, engine::Transform* parent) {
    Pool* pool = Instance()->PoolOf(id);
    if (!pool) {
        WarnNoPool(id);
        return nullptr;
    }
    NoteBaseGameplay* note = pool->Get();
    if (!note) return nullptr;
    if (parent) note->GetTransform()->SetParent(parent);
    // Placement is local, so it is set after the parent change: position 0 now means the new
    // parent's origin.
    ResetPlacement(note->GetTransform());
    note->GetGameObject()->SetActive(true);
    return note;
}

void PoolHelper::Release(NoteID id, NoteBaseGameplay* note) {
    if (!note) return;
    PoolHelper* helper = Instance();
    Pool* pool = helper->PoolOf(id);
    if (!pool) {
        WarnNoPool(id);
        return;
    }
    // A second release of an idle hazard ends here, before its parent or placement is touched.
    if (pool->Contains(note)) {
        pool->Release(note);  // refused and logged by the pool
        return;
    }
    // The parent comes first, so that the reset places the hazard relative to the pool owner.
    note->GetTransform()->SetParent(helper->GetTransform());
    ResetPlacement(note->GetTransform());
    pool->Release(note);
}

}  // namespace ZorvatGameplay
