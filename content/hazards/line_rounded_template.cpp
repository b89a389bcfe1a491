// The capsule hazard: a blinking capsule, then a harmful one that opens in height. The harmful
// capsule's collider is its middle and its two round ends, each convex.
#include <cmath>
#include <numbers>
#include <vector>

#include "content/content_registry.h"
#include "content/hazards/hazard_parts.h"
#include "engine/core/game_object.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/render/sprite_factory.h"
#include "engine/render/sprite_renderer.h"
#include "engine/store/resource_store.h"
#include "game/hazards/drawn_size_collider.h"
#include "game/hazards/note_line_rounded_gameplay.h"

namespace {

using engine::Vector2;

// Half of a disc of radius 0.5 about (x, 0), towards `side` (1 right, -1 left), counter-clockwise.
std::vector<Vector2> RoundEnd(float x, float side) {
    std::vector<Vector2> points;
    constexpr int kPoints = 7;
    for (int i = 0; i < kPoints; ++i) {
        const float a =
            (-90.0f + 180.0f * static_cast<float>(i) / (kPoints - 1)) * std::numbers::pi_v<float> / 180;
        points.push_back({x + side * 0.5f * std::cos(a), side * 0.5f * std::sin(a)});
    }
    return points;
}

engine::GameObject* BuildLineRounded() {
    engine::GameObject* root = engine::GameObject::CreateTemplate("LineRounded");
    engine::SpriteRenderer* warning = content::AddShapePart(root, "Warning", "Capsule");
    warning->SetDrawMode(engine::SpriteDrawMode::Sliced);
    engine::PolygonCollider2D* bar =
        content::AddSizedTrapPart(root, "Collision", engine::SpriteFactory::Shared().Get("Capsule"));
    bar->SetPathCount(3);
    const std::vector<Vector2> middle{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    bar->SetPath(0, middle);
    bar->SetPath(1, RoundEnd(0.5f, 1));
    bar->SetPath(2, RoundEnd(-0.5f, -1));
    bar->GetComponent<ZorvatGameplay::DrawnSizeCollider>()->TakeOutline();
    auto* line = root->AddComponent<ZorvatGameplay::NoteLineRoundedGameplay>();
    line->WarningObject = warning->GetTransform();
    line->CollisionObject = bar->GetTransform();
    line->WarningRender = warning;
    line->CollisionRender = bar->GetComponent<engine::SpriteRenderer>();
    return root;
}

}  // namespace

ZORVAT_CONTENT("Hazards/LineRounded") {
    engine::ResourceStore::RegisterTemplate("Hazards/LineRounded", BuildLineRounded);
}
