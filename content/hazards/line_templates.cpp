// The four trains: a root with the kind's component, the "Holder" of the elements and, under it,
// the element template "Attack", one harmful factory shape that the train copies.
#include <string>
#include <string_view>

#include "content/content_registry.h"
#include "content/hazards/hazard_parts.h"
#include "engine/core/game_object.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/store/resource_store.h"
#include "game/hazards/note_line_gameplay.h"

namespace {

// Line can be any component with AttackHolder and AttackTemplate transforms that accept these two
// pointers; a further train needs only its type, name and shape. The name is moved into the root,
// so it must not be read after that call.
template <class Line>
engine::GameObject* BuildLine(std::string name, std::string_view shape) {
    engine::GameObject* root = engine::GameObject::CreateTemplate(std::move(name));
    engine::GameObject* holder = engine::GameObject::Create("Holder", root->GetTransform());
    // The shape decides both the picture and the collider outline, so the two agree for each
    // train.
    engine::PolygonCollider2D* element = content::AddTrapPart(holder, "Attack", shape);
    auto* line = root->AddComponent<Line>();
    line->AttackHolder = holder->GetTransform();
    // The element remains a child of the holder, so code that walks the holder's children meets
    // the template as well as any copies placed there.
    line->AttackTemplate = element->GetTransform();
    return root;
}

}  // namespace

ZORVAT_CONTENT("Hazards/ArrowLine") {
    engine::ResourceStore::RegisterTemplate("Hazards/ArrowLine", [] {
        return BuildLine<ZorvatGameplay::NoteArrowLineGameplay>("ArrowLine", "Arrow");
    });
}
// The macro builds its function and registrar names from the line number, which lets several
// registrations share a file as long as each starts on its own line.
ZORVAT_CONTENT("Hazards/DotLine") {
    engine::ResourceStore::RegisterTemplate(
        "Hazards/DotLine", [] { return BuildLine<ZorvatGameplay::NoteDotLineGameplay>("DotLine", "Dot"); });
}
ZORVAT_CONTENT("Hazards/SquareLine") {
    engine::ResourceStore::RegisterTemplate("Hazards/SquareLine", [] {
        return BuildLine<ZorvatGameplay::NoteSquareLineGameplay>("SquareLine", "Square");
    });
}
ZORVAT_CONTENT("Hazards/TriangleLine") {
    engine::ResourceStore::RegisterTemplate("Hazards/TriangleLine", [] {
        return BuildLine<ZorvatGameplay::NoteTriangleLineGameplay>("TriangleLine", "Triangle");
    });
}
