/*
 * Listens for the loss of focus while enabled and, if the gameplay HUD is the shown top screen,
 * opens the pause pop-up and emits the pause event.
 */
#include "game/screens/pause_on_focus_loss.h"

#include "engine/input/input_system.h"
#include "game/core/event_system_helper.h"
#include "game/ui/ui_controller.h"

namespace UISystem {

void PauseOnFocusLoss::OnEnable() {
    if (engine::InputSystem* input = engine::InputSystem::Current())
        listener_ = input->focusLost.Add(&PauseRun);
}

void PauseOnFocusLoss::OnDisable() {
    if (engine::InputSystem* input = engine::InputSystem::Current(); input && listener_ >= 0)
        input->focusLost.Remove(listener_);
    listener_ = -1;
}

void PauseOnFocusLoss::PauseRun() {
    if (UIController::StackUI.empty()) return;
    const UIBase* top = UIController::StackUI.back().Get();
    // Once the pause pop-up is on top, another loss of focus ends here, so no second pop-up opens.
    if (!top || !top->IsShow || top->UIID != GameUIName(GameUI::Gameplay)) return;
    UIController::ShowUI(GameUI::Pause, false, 99);
    // Without a pause screen to resume from, the run goes on.
    if (UIController::StackUI.back().Get() == top) return;
    ZorvatGameplay::EventSystemHelper::EmitEvent(ZorvatGameplay::EventSystemHelper::PauseGameplay);
}

}  // namespace UISystem
