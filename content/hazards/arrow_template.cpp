// The arrow hazard: one "Arrow" shape that shows, waits, moves and hides.
#include "content/content_registry.h"
#include "content/hazards/mover_template.h"
#include "engine/store/resource_store.h"

ZORVAT_CONTENT("Hazards/Arrow") {
    engine::ResourceStore::RegisterTemplate("Hazards/Arrow", [] {
        return content::BuildMoverTemplate<ZorvatGameplay::NoteArrowGameplay>("Arrow", "Arrow");
    });
}
