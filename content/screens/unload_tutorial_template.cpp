/*
 * Registers the "Well done" transition screen, whose builder only adds the screen component and
 * leaves the rest to DressTransitionScreen.
 */
#include "content/content_registry.h"
#include "content/screens/transition_template.h"
#include "engine/core/game_object.h"
#include "engine/store/resource_store.h"
#include "engine/ui/rect_transform.h"
#include "game/screens/transition_screens.h"

namespace content {

namespace {

engine::GameObject* BuildUnloadTutorial() {
    engine::GameObject* root = engine::GameObject::CreateTemplate<engine::RectTransform>("UnloadTutorial");
    // The component must be added first, because dressing works on the object that owns it. False
    // leaves out the progress bar.
    DressTransitionScreen(root->AddComponent<UISystem::UIUnloadingTutorial>(), "Well done", false);
    return root;
}

}  // namespace

ZORVAT_CONTENT("UI/UnloadTutorial") {
    engine::ResourceStore::RegisterTemplate("UI/UnloadTutorial", BuildUnloadTutorial);
}

}  // namespace content
