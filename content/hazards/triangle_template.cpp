// The triangle hazard: one "Triangle" shape that shows, waits, moves and hides.
#include "content/content_registry.h"
#include "content/hazards/mover_template.h"
#include "engine/store/resource_store.h"

ZORVAT_CONTENT("Hazards/Triangle") {
    engine::ResourceStore::RegisterTemplate("Hazards/Triangle", [] {
        return content::BuildMoverTemplate<ZorvatGameplay::NoteTriangleGameplay>("Triangle", "Triangle");
    });
}
