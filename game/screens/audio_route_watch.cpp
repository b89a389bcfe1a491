/*
 * Turns a change of the sound output into a calibration offer made while a menu is on top. The
 * input system's event only sets a flag; Update tests it and makes the offer once InMenus agrees.
 * Several changes before that moment end in a single offer.
 */
#include "game/screens/audio_route_watch.h"

#include "engine/core/log.h"
#include "engine/input/input_system.h"
#include "game/screens/ui_calibration.h"
#include "game/ui/ui_controller.h"

namespace ZorvatGameplay {

using UISystem::GameUI;
using UISystem::UIController;

namespace {

// The offer waits while a run, its screens or a loading screen are on top.
bool InMenus() {
    if (UIController::StackUI.empty()) return false;
    const UISystem::UIBase* top = UIController::StackUI.back().Get();
    // A top screen that is gone or hidden counts as no menu, so the offer stays pending.
    if (!top || !top->IsShow) return false;
    for (GameUI menu : {GameUI::Home, GameUI::Mode, GameUI::Setting, GameUI::Shop, GameUI::Accessibility})
        if (top->UIID == UISystem::GameUIName(menu)) return true;
    return false;
}

}  // namespace

void AudioRouteWatch::OnEnable() {
    if (engine::InputSystem* input = engine::InputSystem::Current())
        listener_ = input->audioRouteChanged.Add([this] { OnRouteChanged(); });
}

void AudioRouteWatch::OnDisable() {
    if (engine::InputSystem* input = engine::InputSystem::Current(); input && listener_ >= 0)
        input->audioRouteChanged.Remove(listener_);
    listener_ = -1;
}

void AudioRouteWatch::OnRouteChanged() {
    engine::Log::Info("The sound output changed; a new calibration is offered");
    pending_ = true;
}

void AudioRouteWatch::Update() {
    if (!pending_ || !InMenus()) return;
    // Cleared before the offer, so the next Update does not repeat it.
    pending_ = false;
    UICalibration::OfferAfterRouteChange();
}

}  // namespace ZorvatGameplay
