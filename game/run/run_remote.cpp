#include "game/run/run_remote.h"

#include "engine/core/scene.h"
#include "engine/input/input_system.h"
#include "game/core/event_system_helper.h"
#include "game/player/ui_input_canvas.h"

namespace ZorvatGameplay {
namespace {

// The canvas when the run has one; the action map alone otherwise.
void SetInput(bool on) {
    if (auto* canvas = engine::SceneManager::FindObjectOfType<UIInputCanvas>()) return canvas->CanInput(on);
    if (engine::InputSystem* input = engine::InputSystem::Current()) {
        if (on)
            input->EnableActions();
        else
            input->DisableActions();
    }
}

}  // namespace

void RunRemote::Pause() {
    SetInput(false);
    EventSystemHelper::EmitEvent(EventSystemHelper::PauseGameplay);
}

void RunRemote::Continue() {
    SetInput(true);
    EventSystemHelper::EmitEvent(EventSystemHelper::ContinueGameplay);
}

}  // namespace ZorvatGameplay
