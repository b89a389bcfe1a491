// The circle hazard: a disc that blinks, pops up, stays and shrinks away.
#include "content/hazards/circle_template.h"

#include "content/content_registry.h"
#include "engine/store/resource_store.h"

ZORVAT_CONTENT("Hazards/Circle") {
    engine::ResourceStore::RegisterTemplate("Hazards/Circle", [] {
        return content::BuildCircleTemplate<ZorvatGameplay::NoteCircleGameplay>("Circle", "Circle");
    });
}
