// The circle of bullets: a holder at the hazard's origin, the centre of the ring's spin, and
// the template of one bullet, a harmful dot.
#include "content/content_registry.h"
#include "content/hazards/hazard_parts.h"
#include "engine/core/game_object.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/store/resource_store.h"
#include "game/hazards/note_circle_bullet_gameplay.h"

namespace {

engine::GameObject* BuildCircleBullet() {
    engine::GameObject* root = engine::GameObject::CreateTemplate("CircleBullet");
    engine::GameObject* holder = engine::GameObject::Create("Holder", root->GetTransform());
    engine::PolygonCollider2D* bullet = content::AddTrapPart(holder, "Bullet", "Dot");
    auto* ring = root->AddComponent<ZorvatGameplay::NoteCircleBulletGameplay>();
    ring->AttackHolder = holder->GetTransform();
    ring->AttackTemplate = bullet->GetTransform();
    return root;
}

}  // namespace

ZORVAT_CONTENT("Hazards/CircleBullet") {
    engine::ResourceStore::RegisterTemplate("Hazards/CircleBullet", BuildCircleBullet);
}
