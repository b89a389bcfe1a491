// "Gameplay Scene/Practice Start": a practice chosen in the level selection puts the paused song
// at its start time as the run is made, the same way as --practice-from does.
#include "content/content_registry.h"
#include "content/run/gameplay_scene.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "game/charts/song_data.h"
#include "game/player/player.h"
#include "game/run/note_controller_gameplay.h"
#include "game/run/practice_run.h"

namespace content {
namespace {

// Made after the controller, so it wakes after the controller has taken its song.
class PracticeStart : public engine::Behaviour {
public:
    engine::Ref<ZorvatGameplay::NoteControllerGameplay> Controller;

    void Awake() override {
        ZorvatGameplay::NoteControllerGameplay* controller = Controller.Get();
        // A scene with a song of its own (the tutorial) is no practice.
        if (!ZorvatGameplay::Player::Practice || !controller || controller->SceneSong ||
            !controller->SongData())
            return;
        const std::optional<std::string> songID = controller->SongData()->SongID();
        if (!songID) return;
        if (const std::optional<float> start = ZorvatGameplay::PracticeRun::StartTime(*songID))
            controller->StartAt(*start);
    }
};

void AddPracticeStart(GameplayScene& scene) {
    if (!scene.controller) return;
    engine::GameObject* object = engine::GameObject::Create("Practice Start");
    object->AddComponent<PracticeStart>()->Controller =
        scene.controller->GetComponent<ZorvatGameplay::NoteControllerGameplay>();
}

}  // namespace

ZORVAT_CONTENT("Gameplay Scene/Practice Start") {
    AddGameplayScenePart(1000, "Practice Start", AddPracticeStart);
}

}  // namespace content
