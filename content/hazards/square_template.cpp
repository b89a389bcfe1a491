// The square hazard: one "Square" shape that shows, waits, moves and hides.
#include "content/content_registry.h"
#include "content/hazards/mover_template.h"
#include "engine/store/resource_store.h"

ZORVAT_CONTENT("Hazards/Square") {
    engine::ResourceStore::RegisterTemplate("Hazards/Square", [] {
        return content::BuildMoverTemplate<ZorvatGameplay::NoteSquareGameplay>("Square", "Square");
    });
}
