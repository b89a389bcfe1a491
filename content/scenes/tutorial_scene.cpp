/*
 * Keeps a sorted list of build functions and, when the scene is built, makes the camera and runs
 * them over it in turn. Parts have to be added before the build that should contain them, since
 * the list is read once per build.
 */
#include "content/scenes/tutorial_scene.h"

#include <algorithm>
#include <string>
#include <vector>

#include "content/content_registry.h"
#include "content/run/gameplay_scene.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "game/screens/transition_screens.h"

namespace content {

namespace {

// `name` is a std::string so that ties compare its text and not an address, and the caller's
// buffer need not outlive the call.
struct Part {
    int order;
    std::string name;
    TutorialScenePart build;
};

// The list is constructed on the first call, so a part can be added from another file's static
// initialisation, whichever file comes first.
std::vector<Part>& Parts() {
    static std::vector<Part> parts;
    return parts;
}

}  // namespace

// Sorts again after each addition, so the list is in order between calls: "Arrow" added at 100
// after "Guide" at 100 still runs first. The same order and name twice is kept as two parts, in
// the order they were added.
void AddTutorialScenePart(int order, const char* name, TutorialScenePart part) {
    Parts().push_back({order, name, part});
    std::stable_sort(Parts().begin(), Parts().end(), [](const Part& a, const Part& b) {
        return a.order != b.order ? a.order < b.order : a.name < b.name;
    });
}

// The camera is complete before the first part runs, so parts may use it. `scene` lives only for
// this call: a part may copy the camera pointer but must not keep the reference.
void BuildTutorialScene() {
    TutorialScene scene;
    scene.camera = engine::GameObject::Create("Tutorial Camera");
    scene.camera->GetTransform()->SetLocalPosition({0, 0, -10});
    scene.camera->AddComponent<engine::Camera>()->SetOrthographicSize(kGameplayCameraSize);
    for (const Part& part : Parts()) part.build(scene);
}

ZORVAT_CONTENT("Tutorial Scene") {
    engine::SceneManager::RegisterScene(std::string(UISystem::kTutorialScene), BuildTutorialScene);
}

}  // namespace content
