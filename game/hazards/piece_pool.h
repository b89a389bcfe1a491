#pragma once

// The pieces an emitter throws (bullets, squares): copies of a template under a holder, pooled
// per hazard object. They are taken while the hazard is prepared, so a pool holds as many as the
// record asks for before the song plays, and a rebuild makes none unless a later record asks
// for more.

#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "game/core/object_pool.h"

namespace engine {
class Transform;
}

namespace ZorvatGameplay {

/// A pool of pieces.
using PiecePool = ObjectPool<engine::Transform>;

/// How a piece pool hands out its pieces.
struct PiecePoolSettings {
    /// A piece taken from the pool is shown (else hidden); given back it is hidden.
    bool showTaken = false;
    /// Copies are named like the template, without the "(Clone)" copying appends.
    bool templateName = false;
};

/// A pool of copies of `pieceTemplate` made under `holder`; the template itself is hidden first.
std::unique_ptr<PiecePool> MakePiecePool(const engine::Ref<engine::Transform>& pieceTemplate,
                                         const engine::Ref<engine::Transform>& holder,
                                         PiecePoolSettings settings);

/// Gives every piece of `taken` back to `pool` and empties the list, which keeps room for `count`.
void ReleasePieces(PiecePool& pool, std::vector<engine::Ref<engine::Transform>>& taken, int count);

}  // namespace ZorvatGameplay
