// The rain of squares: a holder on the record's edge and the template of one harmful square.
#include "content/content_registry.h"
#include "content/hazards/hazard_parts.h"
#include "engine/core/game_object.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/store/resource_store.h"
#include "game/hazards/note_rain_square_gameplay.h"

namespace {

engine::GameObject* BuildRainSquare() {
    engine::GameObject* root = engine::GameObject::CreateTemplate("RainSquare");
    engine::GameObject* holder = engine::GameObject::Create("Bullets", root->GetTransform());
    engine::PolygonCollider2D* square = content::AddTrapPart(holder, "Square", "Square");
    auto* rain = root->AddComponent<ZorvatGameplay::NoteRainSquareGameplay>();
    rain->BulletTemplate = square->GetTransform();
    rain->BulletHolder = holder->GetTransform();
    return root;
}

}  // namespace

ZORVAT_CONTENT("Hazards/RainSquare") {
    engine::ResourceStore::RegisterTemplate("Hazards/RainSquare", BuildRainSquare);
}
