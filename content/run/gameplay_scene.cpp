#include "content/run/gameplay_scene.h"

#include <algorithm>
#include <string>
#include <vector>

#include "content/content_registry.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/event_system_helper.h"
#include "game/core/screen_helper.h"
#include "game/run/note_controller_gameplay.h"

namespace content {

namespace {

struct Part {
    int order;
    std::string name;
    GameplayScenePart build;
};

// The list is created on the first call, so a part can be added however early its file registers
// it.
std::vector<Part>& Parts() {
    static std::vector<Part> parts;
    return parts;
}

constexpr int kBackgroundOrder = -1000;

// Stands in for the avatar: the run starts at the first frame as if the player had moved.
class FirstMoveAtStart : public engine::Behaviour {
public:
    void Update() override {
        // The flag limits each instance to one emission, on its first update.
        if (done_) return;
        done_ = true;
        ZorvatGameplay::EventSystemHelper::EmitEvent(ZorvatGameplay::EventSystemHelper::PlayerFirstMove);
    }

private:
    bool done_ = false;
};

}  // namespace

void AddGameplayScenePart(int order, const char* name, GameplayScenePart part) {
    Parts().push_back({order, name, part});
    // Sorted again after each addition, so registration order doesn't matter. Nothing is replaced:
    // two parts with equal order and name both run, in the order they were added.
    std::stable_sort(Parts().begin(), Parts().end(), [](const Part& a, const Part& b) {
        return a.order != b.order ? a.order < b.order : a.name < b.name;
    });
}

GameplayScene BuildGameplayScene() {
    GameplayScene scene;
    scene.camera = engine::GameObject::Create("Gameplay Camera");
    scene.camera->GetTransform()->SetLocalPosition({0, 0, -10});
    auto* camera = scene.camera->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(kGameplayCameraSize);
    if (!engine::SceneManager::FindObjectOfType<ZorvatGameplay::ScreenHelper>()) {
        // The play area is measured once with the run's camera and kept for the game.
        engine::GameObject* screen = engine::GameObject::Create("Screen Helper");
        auto* helper = screen->AddComponent<ZorvatGameplay::ScreenHelper>();
        helper->Camera = camera;
        helper->DontDestroy = true;
    }

    scene.background = engine::GameObject::Create("Background");
    auto* background = scene.background->AddComponent<engine::SpriteRenderer>();
    background->SetSortingOrder(kBackgroundOrder);

    // Before the controller, so that the stand-in's first move is seen by the first frame.
    engine::GameObject* starter = engine::GameObject::Create("Run Start");

    scene.endPoint = engine::GameObject::Create("End Point");
    scene.endPoint->SetActive(false);

    scene.controller = engine::GameObject::Create("Note Controller");
    auto* audio = scene.controller->AddComponent<engine::AudioSource>();
    // The song must not begin just because the object wakes; the source is handed to the
    // controller instead.
    audio->SetPlayOnStart(false);
    auto* controller = scene.controller->AddComponent<ZorvatGameplay::NoteControllerGameplay>();
    controller->AudioSource = audio;
    controller->Background = background;
    controller->EndPointGameplay = scene.endPoint;

    // The parts share one struct, so a part can use what an earlier one stored. The avatar can be
    // checked only after the last of them.
    for (const Part& part : Parts()) part.build(scene);
    if (!scene.avatar) starter->AddComponent<FirstMoveAtStart>();
    return scene;
}

ZORVAT_CONTENT("Gameplay Scene") {
    engine::SceneManager::RegisterScene(kGameplaySceneName, [] { BuildGameplayScene(); });
}

}  // namespace content
