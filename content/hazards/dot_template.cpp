// The dot hazard: one "Dot" shape that shows, waits, moves and hides.
#include "content/content_registry.h"
#include "content/hazards/mover_template.h"
#include "engine/store/resource_store.h"

ZORVAT_CONTENT("Hazards/Dot") {
    engine::ResourceStore::RegisterTemplate("Hazards/Dot", [] {
        return content::BuildMoverTemplate<ZorvatGameplay::NoteDotGameplay>("Dot", "Dot");
    });
}
