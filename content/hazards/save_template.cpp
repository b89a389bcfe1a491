// The checkpoint: a root with NoteSaveGameplay and the moving line "Line", which carries the box
// trigger that the player touches (not a "Trap": it harms nobody) and the dot template "Dot". The
// checker that records the checkpoint belongs on "Line", beside the trigger it watches.
#include "content/content_registry.h"
#include "content/hazards/hazard_parts.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/store/resource_store.h"
#include "game/hazards/note_save_gameplay.h"

namespace {

engine::GameObject* BuildSave() {
    engine::GameObject* root = engine::GameObject::CreateTemplate("Save");
    engine::GameObject* line = engine::GameObject::Create("Line", root->GetTransform());
    auto* trigger = line->AddComponent<engine::BoxCollider2D>();
    trigger->SetIsTrigger(true);
    engine::SpriteRenderer* dot = content::AddShapePart(line, "Dot", "CheckpointDot");
    auto* save = root->AddComponent<ZorvatGameplay::NoteSaveGameplay>();
    save->AttackHolder = line->GetTransform();
    save->AttackTemplate = dot->GetTransform();
    save->AttackCollider = trigger;
    return root;
}

}  // namespace

ZORVAT_CONTENT("Hazards/Save") {
    engine::ResourceStore::RegisterTemplate("Hazards/Save", BuildSave);
}
