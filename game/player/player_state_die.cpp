/*
 * Plays the end of a life and then announces what can follow. Enter stops the player and starts a
 * spin and a shrink on the parent transform; the end of the shrink calls Outcome, which picks an
 * event from the revive counts.
 */
#include "engine/core/transform.h"
#include "game/core/event_system_helper.h"
#include "game/player/player.h"
#include "game/tween/dot_helper.h"

namespace ZorvatGameplay {

void PlayerStateDie::Enter() {
    StartTime = Now();
    player->SetImmortal(true);
    player->SetVelocity({});
    // With nothing to animate no tween would complete, so the outcome is announced at once.
    if (!ParentTransform) return Outcome();
    tweenRotate = TweenSystem::DOTHelper::RotateSpeed(ParentTransform, 0, 1, 360);
    tweenRotate.SetEase(engine::Ease::InOutSine);
    tweenScale = TweenSystem::DOTHelper::Scale(ParentTransform, ParentTransform->LocalScale().x, 0, 1);
    // The callback captures this state, so the tween must not outlive it; Destroy kills it.
    tweenScale.SetEase(engine::Ease::Default).OnComplete([this] { Outcome(); });
}

void PlayerStateDie::Outcome() {
    using Bus = EventSystemHelper;
    // Plain revives take precedence: counts of 1 and 1 emit PlayerCanRevive, 0 and 1
    // PlayerCanReviveADS, 0 and 0 PlayerEndGame.
    if (player->ReviveCount > 0)
        Bus::EmitEvent(Bus::PlayerCanRevive);
    else if (player->ReviveCount == 0 && player->ReviveADSCount > 0)
        Bus::EmitEvent(Bus::PlayerCanReviveADS);
    else if (player->ReviveCount == 0 && player->ReviveADSCount == 0)
        Bus::EmitEvent(Bus::PlayerEndGame);
}

void PlayerStateDie::OnPause() {
    tweenRotate.Pause();
    tweenScale.Pause();
}

void PlayerStateDie::OnContinue() {
    tweenRotate.Play();
    tweenScale.Play();
}

void PlayerStateDie::Destroy() {
    tweenRotate.Kill();
    tweenScale.Kill();
}

}  // namespace ZorvatGameplay
