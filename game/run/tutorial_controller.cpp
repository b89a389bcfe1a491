/*
 * Fits the tutorial's background to the screen and, from Start until OnDestroy, listens for the
 * event that activates the end point.
 */
#include "game/run/tutorial_controller.h"

#include "game/core/event_system_helper.h"
#include "game/core/screen_helper.h"
#include "game/core/sprite_collider_helper.h"

namespace ZorvatGameplay {

void TutorialController::Start() {
    if (engine::SpriteRenderer* background = Background.Get())
        SpriteColliderHelper::AutoFit(background, ScreenHelper::Size(), kBackgroundScale);
    EventSystemHelper::StartListening(EventSystemHelper::ShowEndPointTutorial, this,
                                      &TutorialController::ShowEndPoint);
    // Set only once the listener is added, so an OnDestroy without an earlier Start has nothing to
    // remove.
    listening_ = true;
}

void TutorialController::OnDestroy() {
    if (listening_)
        EventSystemHelper::StopListening(EventSystemHelper::ShowEndPointTutorial, this,
                                         &TutorialController::ShowEndPoint);
}

void TutorialController::ShowEndPoint() {
    if (engine::GameObject* endPoint = EndPointGameplay.Get()) endPoint->SetActive(true);
}

}  // namespace ZorvatGameplay
