/*
 * Registers the "Home" transition screen, built from a bare template object, its screen component
 * and the shared dressing.
 */
#include "content/content_registry.h"
#include "content/screens/transition_template.h"
#include "engine/core/game_object.h"
#include "engine/store/resource_store.h"
#include "engine/ui/rect_transform.h"
#include "game/screens/transition_screens.h"

namespace content {

namespace {

engine::GameObject* BuildUnloading() {
    engine::GameObject* root = engine::GameObject::CreateTemplate<engine::RectTransform>("Unloading");
    // AddComponent's result goes straight to the dressing, which finds the root through it. False
    // means no progress bar.
    DressTransitionScreen(root->AddComponent<UISystem::UIUnloadingGameplay>(), "Home", false);
    return root;
}

}  // namespace

ZORVAT_CONTENT("UI/Unloading") {
    engine::ResourceStore::RegisterTemplate("UI/Unloading", BuildUnloading);
}

}  // namespace content
