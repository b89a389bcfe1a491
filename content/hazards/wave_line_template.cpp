// The wave line: a root with NoteWaveLineGameplay, the "Holder" of the row and, under it, the
// column template "Attack": a sliced column growing up from its base, harmful over a box that
// follows its drawn height.
#include <string>

#include "content/content_registry.h"
#include "content/hazards/hazard_parts.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/store/resource_store.h"
#include "game/hazards/note_wave_line_gameplay.h"

namespace {

// Columns are 1.85 apart; this leaves a narrow gap between them.
constexpr float kColumnWidth = 1.6f;

engine::GameObject* BuildWaveLine() {
    engine::GameObject* root = engine::GameObject::CreateTemplate("WaveLine");
    engine::GameObject* holder = engine::GameObject::Create("Holder", root->GetTransform());
    engine::SpriteRenderer* sprite = content::AddShapePart(holder, "Attack", "WaveColumn");
    sprite->SetDrawMode(engine::SpriteDrawMode::Sliced);
    sprite->SetSize({kColumnWidth, 1});
    engine::GameObject* column = sprite->GetGameObject();
    column->SetTag(std::string(content::kTrapTag));
    auto* collider = column->AddComponent<engine::BoxCollider2D>();
    collider->SetIsTrigger(true);
    collider->SetSize({kColumnWidth, 1});
    collider->SetOffset({0, 0.5f});
    auto* wave = root->AddComponent<ZorvatGameplay::NoteWaveLineGameplay>();
    wave->AttackHolder = holder->GetTransform();
    wave->AttackTemplate = column->GetTransform();
    return root;
}

}  // namespace

ZORVAT_CONTENT("Hazards/WaveLine") {
    engine::ResourceStore::RegisterTemplate("Hazards/WaveLine", BuildWaveLine);
}
