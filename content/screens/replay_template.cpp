/*
 * Registers a builder for "UI/Replay": it creates the root, adds UIReplayGameplay and hands that
 * component to DressTransitionScreen with the text "Once more", so the look is set by the shared
 * helper.
 */
#include "content/content_registry.h"
#include "content/screens/transition_template.h"
#include "engine/core/game_object.h"
#include "engine/store/resource_store.h"
#include "engine/ui/rect_transform.h"
#include "game/screens/transition_screens.h"

namespace content {

namespace {

engine::GameObject* BuildReplay() {
    engine::GameObject* root = engine::GameObject::CreateTemplate<engine::RectTransform>("Replay");
    DressTransitionScreen(root->AddComponent<UISystem::UIReplayGameplay>(), "Once more", false);
    return root;
}

}  // namespace

ZORVAT_CONTENT("UI/Replay") {
    engine::ResourceStore::RegisterTemplate("UI/Replay", BuildReplay);
}

}  // namespace content
