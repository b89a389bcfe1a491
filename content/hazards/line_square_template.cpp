// The band hazard: a warning band and a harmful band for each direction, pivoted at the screen
// edge they grow from (the left end of a horizontal band, the top end of a vertical one), and
// the curve of the one-directional opening: quick, a little past the full length, back.
#include <memory>

#include "content/content_registry.h"
#include "content/hazards/hazard_parts.h"
#include "engine/anim/animation_curve.h"
#include "engine/core/game_object.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/store/resource_store.h"
#include "game/hazards/note_line_square_gameplay.h"

namespace {

using engine::Vector2;

// The curve is built on the first call and shared by every template built afterwards, so it is
// const. It climbs from 0 to 1.04 at time 0.6, which is 4% past full length, then settles at 1 by
// time 1. The zero tangents at the last two keys level it off at the peak and at the end.
const std::shared_ptr<const engine::AnimationCurve>& OpeningCurve() {
    static const auto curve = std::make_shared<const engine::AnimationCurve>(std::vector<engine::Keyframe>{
        {.time = 0, .value = 0, .inTangent = 0, .outTangent = 3},
        {.time = 0.6f, .value = 1.04f, .inTangent = 0, .outTangent = 0},
        {.time = 1, .value = 1, .inTangent = 0, .outTangent = 0},
    });
    return curve;
}

engine::GameObject* BuildLineSquare() {
    engine::GameObject* root = engine::GameObject::CreateTemplate("LineSquare");
    engine::GameObject* holder = engine::GameObject::Create("Holder", root->GetTransform());
    // With the pivot on the left edge, a wider drawn size extends to the right only: a width of 4
    // covers local x from 0 to 4, where a centred pivot would give -2 to 2.
    const std::shared_ptr<const engine::Sprite> fromLeft = content::PivotedShape("Square", {0, 0.5f});
    // Here the pivot is the middle of the top edge, so a drawn height of 4 covers local y from 0
    // down to -4.
    const std::shared_ptr<const engine::Sprite> fromTop = content::PivotedShape("Square", {0.5f, 1});
    // AddShapePart accepts only a factory shape name, so the part starts with the plain square and
    // has it replaced at once by the pivoted sprite. No collider exists yet that the swap could
    // leave behind.
    auto warningPart = [holder](const char* name, const std::shared_ptr<const engine::Sprite>& sprite) {
        engine::SpriteRenderer* part = content::AddShapePart(holder, name, "Square");
        part->SetSprite(sprite);
        part->SetDrawMode(engine::SpriteDrawMode::Sliced);
        return part;
    };
    engine::SpriteRenderer* warningH = warningPart("WarningHorizontal", fromLeft);
    engine::SpriteRenderer* warningV = warningPart("WarningVertical", fromTop);
    // The attack parts receive the pivoted sprite from the start, because their collider outline
    // is taken from it during creation. Swapping it in later, as for the warnings, would leave the
    // outline measured from the old pivot.
    engine::PolygonCollider2D* attackH = content::AddSizedTrapPart(holder, "AttackHorizontal", fromLeft);
    engine::PolygonCollider2D* attackV = content::AddSizedTrapPart(holder, "AttackVertical", fromTop);
    auto* band = root->AddComponent<ZorvatGameplay::NoteLineSquareGameplay>();
    band->Holder = holder->GetTransform();
    band->WarningHorizontalTransform = warningH->GetTransform();
    band->WarningVerticalTransform = warningV->GetTransform();
    band->AttackHorizontalTransform = attackH->GetTransform();
    band->AttackVerticalTransform = attackV->GetTransform();
    band->WarningHorizontalSprite = warningH;
    band->WarningVerticalSprite = warningV;
    band->AttackHorizontalSprite = attackH->GetComponent<engine::SpriteRenderer>();
    band->AttackVerticalSprite = attackV->GetComponent<engine::SpriteRenderer>();
    band->Curve = OpeningCurve();
    return root;
}

}  // namespace

ZORVAT_CONTENT("Hazards/LineSquare") {
    engine::ResourceStore::RegisterTemplate("Hazards/LineSquare", BuildLineSquare);
}
