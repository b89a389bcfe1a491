// The screen shake and the vibration: a root with the kind's component and nothing drawn.
#include "content/content_registry.h"
#include "engine/core/game_object.h"
#include "engine/store/resource_store.h"
#include "game/hazards/note_shake_screen_gameplay.h"
#include "game/hazards/note_vibrate_gameplay.h"

namespace {

// The effect type is all that sets these templates apart. The name labels the root object only;
// the key the store files it under is given separately at registration, so renaming one leaves the
// other as it was.
template <class Effect>
engine::GameObject* BuildEffect(const char* name) {
    engine::GameObject* root = engine::GameObject::CreateTemplate(name);
    root->AddComponent<Effect>();
    return root;
}

}  // namespace

ZORVAT_CONTENT("Hazards/ShakeScreen") {
    // The lambda binds the name, since BuildEffect takes an argument and the other builders
    // registered by address take none.
    engine::ResourceStore::RegisterTemplate("Hazards/ShakeScreen", [] {
        return BuildEffect<ZorvatGameplay::NoteShakeScreenGameplay>("ShakeScreen");
    });
}
ZORVAT_CONTENT("Hazards/Vibrate") {
    engine::ResourceStore::RegisterTemplate(
        "Hazards/Vibrate", [] { return BuildEffect<ZorvatGameplay::NoteVibrateGameplay>("Vibrate"); });
}
