// The ring hazard: a ring that blinks, pops up, stays and shrinks away.
#include "content/content_registry.h"
#include "content/hazards/circle_template.h"
#include "engine/store/resource_store.h"

ZORVAT_CONTENT("Hazards/CircleBorder") {
    engine::ResourceStore::RegisterTemplate("Hazards/CircleBorder", [] {
        return content::BuildCircleTemplate<ZorvatGameplay::NoteCircleBorderGameplay>("CircleBorder", "Ring");
    });
}
