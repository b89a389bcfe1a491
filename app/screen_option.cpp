/*
 * Opens a named screen later, from a coroutine that waits until the screen controller is
 * initialised and no FirstLoading object is left.
 */
#include "app/screen_option.h"

#include "engine/core/scene.h"
#include "game/core/coroutine_helper.h"
#include "game/screens/boot_loaders.h"
#include "game/ui/ui_controller.h"

namespace zorvat {

void OpenOverHome(std::string screen) {
    using UISystem::UIController;
    // The second lambda holds its own copy of the name, since it may run after OpenOverHome has
    // returned.
    ZorvatGameplay::CoroutineHelper::StartCoroutine(
        "Screen From Options",
        ZorvatGameplay::CoroutineHelper::WaitCoroutine(
            [] {
                const auto* controller = engine::SceneManager::FindObjectOfType<UIController>();
                return controller && controller->Initialized &&
                       !engine::SceneManager::FindObjectOfType<ZorvatGameplay::FirstLoading>();
            },
            [screen] { UIController::ShowUI(screen, false, 99); }));
}

}  // namespace zorvat
