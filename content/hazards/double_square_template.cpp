// The double square hazard: a spinning holder with a harmful square frame (sliced, so that its
// sides keep their thickness as it swells) around a harmful square.
#include "content/content_registry.h"
#include "content/hazards/hazard_parts.h"
#include "engine/core/game_object.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/render/sprite_factory.h"
#include "engine/render/sprite_renderer.h"
#include "engine/store/resource_store.h"
#include "game/hazards/note_double_square_gameplay.h"

namespace {

// Builds the tree first and the component second, because the component is handed pointers to
// parts that must already exist. Each part is passed in three forms, transform, renderer and
// collider, all taken from the same object.
engine::GameObject* BuildDoubleSquare() {
    engine::GameObject* root = engine::GameObject::CreateTemplate("DoubleSquare");
    // Both squares hang under this holder, not under the root, so turning the holder carries them
    // together.
    engine::GameObject* holder = engine::GameObject::Create("Holder", root->GetTransform());
    engine::PolygonCollider2D* border =
        content::AddSizedTrapPart(holder, "Border", engine::SpriteFactory::Shared().Get("SquareFrame"));
    // Unlike the border, the centre gets no DrawnSizeCollider: its collider keeps the outline
    // taken here, and nothing in this template refits it to a changed drawn size.
    engine::PolygonCollider2D* center = content::AddTrapPart(holder, "Center", "Square");
    auto* pair = root->AddComponent<ZorvatGameplay::NoteDoubleSquareGameplay>();
    pair->HolderTransform = holder->GetTransform();
    pair->CenterTransform = center->GetTransform();
    // AddTrapPart returns the collider, so the renderer is looked up on the object they share.
    pair->CenterSprite = center->GetComponent<engine::SpriteRenderer>();
    pair->CenterCollider = center;
    pair->BorderTransform = border->GetTransform();
    pair->BorderSprite = border->GetComponent<engine::SpriteRenderer>();
    pair->BorderCollider = border;
    return root;
}

}  // namespace

ZORVAT_CONTENT("Hazards/DoubleSquare") {
    engine::ResourceStore::RegisterTemplate("Hazards/DoubleSquare", BuildDoubleSquare);
}
