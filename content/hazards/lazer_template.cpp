// The beam hazard: a warning stripe that fades in, then a beam that opens along it. Both parts are
// long in their local y, so that a beam reaches across the screen from wherever it stands.
#include "content/content_registry.h"
#include "content/hazards/hazard_parts.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/render/sprite_factory.h"
#include "engine/render/sprite_renderer.h"
#include "engine/store/resource_store.h"
#include "game/hazards/note_lazer_gameplay.h"

namespace {

// Drawn height 2 becomes 22 units, more than the diagonal of the play area.
constexpr float kLengthScale = 11;

engine::GameObject* BuildLazer() {
    engine::GameObject* root = engine::GameObject::CreateTemplate("Lazer");
    engine::GameObject* holder = engine::GameObject::Create("Holder", root->GetTransform());
    engine::SpriteRenderer* warning = content::AddShapePart(holder, "Warning", "Square");
    warning->SetDrawMode(engine::SpriteDrawMode::Sliced);
    engine::PolygonCollider2D* beam =
        content::AddSizedTrapPart(holder, "Collision", engine::SpriteFactory::Shared().Get("Square"));
    for (engine::Transform* part : {warning->GetTransform(), beam->GetTransform()})
        part->SetLocalScale({1, kLengthScale, 1});
    auto* lazer = root->AddComponent<ZorvatGameplay::NoteLazerGameplay>();
    lazer->HolderTransform = holder->GetTransform();
    lazer->WarningTransform = warning->GetTransform();
    lazer->CollisionTransform = beam->GetTransform();
    lazer->WarningRender = warning;
    lazer->CollisionRender = beam->GetComponent<engine::SpriteRenderer>();
    return root;
}

}  // namespace

ZORVAT_CONTENT("Hazards/Lazer") {
    engine::ResourceStore::RegisterTemplate("Hazards/Lazer", BuildLazer);
}
