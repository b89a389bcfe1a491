#include "game/run/run_remote.h"

#include "game/core/event_system_helper.h"
#include "game/player/ui_input_canvas.h"

namespace ZorvatGameplay {

void RunRemote::Pause() {
    UIInputCanvas::SetRunInput(false);
    EventSystemHelper::EmitEvent(EventSystemHelper::PauseGameplay);
}

void RunRemote::Continue() {
    UIInputCanvas::SetRunInput(true);
    EventSystemHelper::EmitEvent(EventSystemHelper::ContinueGameplay);
}

}  // namespace ZorvatGameplay
