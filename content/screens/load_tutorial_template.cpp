/*
 * Registers the template of the screen that leads into the tutorial: a root with its screen
 * component, whose visible content is left to the shared `DressTransitionScreen`.
 */
#include "content/content_registry.h"
#include "content/screens/transition_template.h"
#include "engine/core/game_object.h"
#include "engine/store/resource_store.h"
#include "engine/ui/rect_transform.h"
#include "game/screens/transition_screens.h"

namespace content {

namespace {

engine::GameObject* BuildLoadTutorial() {
    engine::GameObject* root = engine::GameObject::CreateTemplate<engine::RectTransform>("LoadTutorial");
    DressTransitionScreen(root->AddComponent<UISystem::UILoadingTutorial>(), "Tutorial", true);
    return root;
}

}  // namespace

// The key ends in the name given to the root; keep the two alike.
ZORVAT_CONTENT("UI/LoadTutorial") {
    engine::ResourceStore::RegisterTemplate("UI/LoadTutorial", BuildLoadTutorial);
}

}  // namespace content
