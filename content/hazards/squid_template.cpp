// The squid hazard: one "Squid" shape that shows, waits, moves and hides.
#include "content/content_registry.h"
#include "content/hazards/mover_template.h"
#include "engine/store/resource_store.h"

ZORVAT_CONTENT("Hazards/Squid") {
    engine::ResourceStore::RegisterTemplate("Hazards/Squid", [] {
        return content::BuildMoverTemplate<ZorvatGameplay::NoteSquidGameplay>("Squid", "Squid");
    });
}
