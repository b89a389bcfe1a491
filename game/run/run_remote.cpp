/*
 * Pauses and continues a run from code; the input switch comes before the event, so the event's
 * listeners already find the controls in their new state.
 */
#include "game/run/run_remote.h"

#include "game/core/event_system_helper.h"
#include "game/player/ui_input_canvas.h"

namespace ZorvatGameplay {

void RunRemote::Pause() {
    Requested.Invoke(true);
    UIInputCanvas::SetRunInput(false);
    EventSystemHelper::EmitEvent(EventSystemHelper::PauseGameplay);
}

void RunRemote::Continue() {
    Requested.Invoke(false);
    UIInputCanvas::SetRunInput(true);
    EventSystemHelper::EmitEvent(EventSystemHelper::ContinueGameplay);
}

}  // namespace ZorvatGameplay
