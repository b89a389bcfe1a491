/*
 * Builds the ordinary gameplay scene first and then adapts the objects it returns. The chart is
 * swapped, the end point is detached from the note controller and marked for the tutorial, and a
 * new controller receives it along with the background.
 */
#include "content/tutorial/tutorial_scene.h"

#include <memory>
#include <optional>
#include <string>

#include "content/content_registry.h"
#include "content/run/gameplay_scene.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/store/resource_store.h"
#include "game/charts/song_data.h"
#include "game/run/end_point_gameplay.h"
#include "game/run/note_controller_gameplay.h"
#include "game/run/tutorial_controller.h"

namespace content {
namespace {

// Null means only that the text could not be loaded. Text that loads but does not parse still
// gives an object, so the caller has to check Parsed as well.
std::shared_ptr<const ZorvatGameplay::SongData> TutorialSong() {
    const std::optional<std::string> text = engine::ResourceStore::LoadText(kTutorialChartPath);
    if (!text) {
        engine::Log::Error(std::string("No tutorial chart at ") + kTutorialChartPath +
                           "; the tutorial has no hazards.");
        return nullptr;
    }
    return std::make_shared<ZorvatGameplay::SongData>(*text, kTutorialChartPath);
}

}  // namespace

void BuildTutorialScene() {
    const GameplayScene scene = BuildGameplayScene();
    auto* controller = scene.controller->GetComponent<ZorvatGameplay::NoteControllerGameplay>();
    // An empty chart keeps the tutorial playable: the player still steers and reaches the end.
    auto song = TutorialSong();
    // The null test comes first, as Parsed can't be called on a missing song.
    if (!song || !song->Parsed())
        song = std::make_shared<ZorvatGameplay::SongData>("{\"Notes\": []}", "tutorial");
    controller->SceneSong = std::move(song);
    // The end of the chart does not show the end point; the overlay asks for it.
    controller->EndPointGameplay = {};
    scene.endPoint->GetComponent<ZorvatGameplay::EndPointGameplay>()->IsTutorial = true;
    auto* tutorial =
        engine::GameObject::Create("Tutorial Controller")->AddComponent<ZorvatGameplay::TutorialController>();
    // Taken from the scene, because the controller's own reference was cleared above.
    tutorial->EndPointGameplay = scene.endPoint;
    tutorial->Background = controller->Background;
}

ZORVAT_CONTENT("Tutorial Scene") {
    engine::SceneManager::RegisterScene(kTutorialSceneName, BuildTutorialScene);
}

}  // namespace content
