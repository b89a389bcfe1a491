// The explosion: a harmful star-shaped core, and a holder with the template of one bullet.
#include "content/content_registry.h"
#include "content/hazards/hazard_parts.h"
#include "engine/core/game_object.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/store/resource_store.h"
#include "game/hazards/note_explosion_gameplay.h"

namespace {

// The core sits directly under the root, while the bullet sits under a holder of its own, so
// moving or scaling the core's transform leaves the bullets alone.
engine::GameObject* BuildExplosion() {
    engine::GameObject* root = engine::GameObject::CreateTemplate("Explosion");
    engine::PolygonCollider2D* core = content::AddTrapPart(root, "Attack", "Star");
    engine::GameObject* holder = engine::GameObject::Create("Bullets", root->GetTransform());
    // This one bullet is a complete trap part, with renderer, tag and trigger, so a copy of it
    // needs no further set-up to be harmful.
    engine::PolygonCollider2D* bullet = content::AddTrapPart(holder, "Bullet", "Dot");
    auto* explosion = root->AddComponent<ZorvatGameplay::NoteExplosionGameplay>();
    explosion->AttackTransform = core->GetTransform();
    explosion->AttackSprite = core->GetComponent<engine::SpriteRenderer>();
    // The core is passed with its collider and renderer as separate fields, so its harm and its
    // look can be changed independently; the bullet is passed by transform alone.
    explosion->AttackCollider = core;
    explosion->BulletHolder = holder->GetTransform();
    explosion->BulletTemplate = bullet->GetTransform();
    return root;
}

}  // namespace

ZORVAT_CONTENT("Hazards/Explosion") {
    engine::ResourceStore::RegisterTemplate("Hazards/Explosion", BuildExplosion);
}
