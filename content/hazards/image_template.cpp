// The picture hazard: a picture of the resource store with a trigger of its outline, tagged
// "Trap" so that a record asking for a collider hurts.
#include "content/content_registry.h"
#include "content/hazards/hazard_parts.h"
#include "engine/core/game_object.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/store/resource_store.h"
#include "game/hazards/note_image_gameplay.h"

namespace {

engine::GameObject* BuildImage() {
    engine::GameObject* root = engine::GameObject::CreateTemplate("Image");
    engine::PolygonCollider2D* collider = content::AddTrapPart(root, "Image", "White");
    auto* image = root->AddComponent<ZorvatGameplay::NoteImageGameplay>();
    image->ImageTransform = collider->GetTransform();
    image->ImageSprite = collider->GetComponent<engine::SpriteRenderer>();
    image->ImageCollider = collider;
    return root;
}

}  // namespace

ZORVAT_CONTENT("Hazards/Image") {
    engine::ResourceStore::RegisterTemplate("Hazards/Image", BuildImage);
}
