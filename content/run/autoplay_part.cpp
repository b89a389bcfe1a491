// "Gameplay Scene/Autoplay": the driver that lets the bot play a run the level selection's Watch
// started (it does nothing in other runs).
#include "content/content_registry.h"
#include "content/run/gameplay_scene.h"
#include "engine/core/game_object.h"
#include "game/player/autoplay_driver.h"

namespace content {
namespace {

void AddAutoplay(GameplayScene&) {
    engine::GameObject::Create("Autoplay")->AddComponent<ZorvatGameplay::AutoplayDriver>();
}

}  // namespace

ZORVAT_CONTENT("Gameplay Scene/Autoplay") {
    AddGameplayScenePart(1010, "Autoplay", AddAutoplay);
}

}  // namespace content
