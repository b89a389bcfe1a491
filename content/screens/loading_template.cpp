/*
 * Builds the "UI/Loading" template, a root object carrying UILoadingGameplay, leaves its look to
 * the shared DressTransitionScreen, and registers the builder under that name so the store can
 * make the screen from it.
 */
#include "content/content_registry.h"
#include "content/screens/transition_template.h"
#include "engine/core/game_object.h"
#include "engine/store/resource_store.h"
#include "engine/ui/rect_transform.h"
#include "game/screens/transition_screens.h"

namespace content {

namespace {

engine::GameObject* BuildLoading() {
    engine::GameObject* root = engine::GameObject::CreateTemplate<engine::RectTransform>("Loading");
    DressTransitionScreen(root->AddComponent<UISystem::UILoadingGameplay>(), "Loading", true);
    return root;
}

}  // namespace

ZORVAT_CONTENT("UI/Loading") {
    engine::ResourceStore::RegisterTemplate("UI/Loading", BuildLoading);
}

}  // namespace content
