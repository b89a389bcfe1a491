/*
 * Builds pools that clone a hidden template on demand, and hands a hazard's taken pieces back in
 * one go so the same list can be filled again.
 */
#include "game/hazards/piece_pool.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace ZorvatGameplay {

namespace {

void SetShown(engine::Transform* piece, bool shown) {
    piece->GetGameObject()->SetActive(shown);
}

}  // namespace

std::unique_ptr<PiecePool> MakePiecePool(const engine::Ref<engine::Transform>& pieceTemplate,
                                         const engine::Ref<engine::Transform>& holder,
                                         PiecePoolSettings settings) {
    if (engine::Transform* t = pieceTemplate.Get()) SetShown(t, false);
    // The factory runs long after this call returns, so it captures its own copies, not the
    // reference parameters.
    const engine::Ref<engine::Transform> source = pieceTemplate, parent = holder;
    return std::make_unique<PiecePool>(
        [source, parent, settings]() -> engine::Transform* {
            engine::Transform* t = source.Get();
            // Once the template is destroyed, the factory makes no piece and yields null.
            if (!t) return nullptr;
            engine::GameObject* copy = engine::Instantiate(*t->GetGameObject(), parent.Get());
            if (settings.templateName) copy->SetName(t->GetGameObject()->Name());
            return copy->GetTransform();
        },
        [settings](engine::Transform* piece) { SetShown(piece, settings.showTaken); },
        [](engine::Transform* piece) { SetShown(piece, false); }, nullptr);
}

void ReleasePieces(PiecePool& pool, std::vector<engine::Ref<engine::Transform>>& taken, int count) {
    // A piece destroyed since it was taken reads as null and never goes back to the pool.
    for (const engine::Ref<engine::Transform>& piece : taken)
        if (engine::Transform* t = piece.Get()) pool.Release(t);
    taken.clear();
    // A negative count becomes 0 first: -1 cast to size_t would be the largest value, and reserve
    // would throw.
    taken.reserve(static_cast<std::size_t>(std::max(count, 0)));
}

}  // namespace ZorvatGameplay
