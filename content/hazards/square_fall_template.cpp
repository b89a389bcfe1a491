// The falling square: a harmful square, and a row of five harmful spikes that grow upward from
// the bottom edge (their pivot is their base), with the curve of the fall: slow off the top,
// fast onto the ground.
#include <memory>
#include <vector>

#include "content/content_registry.h"
#include "content/hazards/hazard_parts.h"
#include "engine/anim/animation_curve.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/render/sprite_factory.h"
#include "engine/render/sprite_renderer.h"
#include "engine/store/resource_store.h"
#include "game/hazards/note_square_fall_gameplay.h"

namespace {

using ZorvatGameplay::NoteSquareFallGameplay;

const std::shared_ptr<const engine::AnimationCurve>& FallCurve() {
    static const auto curve = std::make_shared<const engine::AnimationCurve>(std::vector<engine::Keyframe>{
        {.time = 0, .value = 0, .inTangent = 0, .outTangent = 0.2f},
        {.time = 1, .value = 1, .inTangent = 2.4f, .outTangent = 0},
    });
    return curve;
}

// The spikes from left to right: x on the row, and drawn width.
constexpr struct {
    const char* name;
    float x, width;
} kSpikes[] = {{"AttackLeft2", -1.2f, 0.55f},
               {"AttackLeft1", -0.6f, 0.6f},
               {"Attack", 0, 0.65f},
               {"AttackRight1", 0.6f, 0.6f},
               {"AttackRight2", 1.2f, 0.55f}};

engine::GameObject* BuildSquareFall() {
    engine::GameObject* root = engine::GameObject::CreateTemplate("SquareFall");
    engine::PolygonCollider2D* square = content::AddTrapPart(root, "Square", "Square");
    engine::GameObject* row = engine::GameObject::Create("Spikes", root->GetTransform());
    engine::SpriteRenderer* spikes[5] = {};
    for (int i = 0; i < 5; ++i) {
        engine::PolygonCollider2D* spike =
            content::AddSizedTrapPart(row, kSpikes[i].name, engine::SpriteFactory::Shared().Get("Spike"));
        spike->GetTransform()->SetLocalPosition({kSpikes[i].x, 0, 0});
        spikes[i] = spike->GetComponent<engine::SpriteRenderer>();
        spikes[i]->SetSize({kSpikes[i].width, NoteSquareFallGameplay::kSunkHeight});
    }
    auto* fall = root->AddComponent<NoteSquareFallGameplay>();
    fall->AttackHolderTransform = row->GetTransform();
    fall->SquareTransform = square->GetTransform();
    fall->SquareSprite = square->GetComponent<engine::SpriteRenderer>();
    fall->AttackLeft2Sprite = spikes[0];
    fall->AttackLeft1Sprite = spikes[1];
    fall->AttackSprite = spikes[2];
    fall->AttackRight1Sprite = spikes[3];
    fall->AttackRight2Sprite = spikes[4];
    fall->Curve = FallCurve();
    return root;
}

}  // namespace

ZORVAT_CONTENT("Hazards/SquareFall") {
    engine::ResourceStore::RegisterTemplate("Hazards/SquareFall", BuildSquareFall);
}
