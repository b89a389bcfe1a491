/*
 * Drives a timed burst whose speed follows a curve. Enter stamps StartTime, LogicUpdate turns the
 * time since then into a curve position and a multiplier, and PhysicsUpdate applies that
 * multiplier to the dash speed. Exit stamps ExitTime, which CanDash measures the cooldown from.
 * Pausing stores the elapsed dash time, so that continuing can move StartTime forward by the
 * length of the pause.
 */
#include "engine/core/transform.h"
#include "game/player/player.h"
#include "game/player/player_data.h"
#include "game/player/player_input_handler.h"

namespace ZorvatGameplay {

bool PlayerStateDash::CanDash() const {
    // Exit sets DoubleDash again, so a second press used mid-dash does not lengthen the wait; one
    // handled in the step that ended the dash does. With a cooldown of 0.5 and an exit at 10, the
    // next dash is possible after 10.5, or after 11 in that case.
    const float cooldown = player->DoubleDash ? playerData->DashCooldown : 2 * playerData->DashCooldown;
    return Now() > ExitTime + cooldown;
}

void PlayerStateDash::Enter() {
    StartTime = Now();
    if (player->EffectOn())
        if (const PlayerTrail* trail = player->Trail()) {
            PlayerTrail::SetActive(trail->Flash, true);
            PlayerTrail::SetActive(trail->Trail, false);
        }
    player->CheckFirstMove();
    player->SetImmortal(true);
    if (PlayerInputHandler* input = player->InputHandler.Get()) input->UseDashInput();
    // While the immune time runs, PlayerStateImmortal drives the ring, so the dash leaves it
    // alone.
    if (!player->Immortal) {
        player->SetAmountImmortal(0);
        player->ShowBorderImmortal(true);
    }
    timeInCurve = 0;
    // The steps before the next frame step move at the curve's start, not at a factor left
    // from the last dash.
    multiplierVelocity = playerData->DashCurve.Evaluate(0);
    SquashBody(BodyTransform, playerData->DashTime, scaleRenderX, scaleRenderY);
}

void PlayerStateDash::LogicUpdate() {
    player->CheckFacing8Direction(MovementInput);
    const float now = Now();
    timeInCurve = (now - StartTime) / playerData->DashTime;
    multiplierVelocity = playerData->DashCurve.Evaluate(timeInCurve);
    if (!player->Immortal) player->SetAmountImmortal(timeInCurve);
    if (now >= StartTime + playerData->DashTime) ChangeToMovementOrIdle();
    // Runs even when the dash has just ended: the press is then spent on a squash alone, and
    // the next dash waits twice the cooldown.
    if (DashInput && player->DoubleDash) {
        player->DoubleDash = false;
        // A new StartTime grants a full dash again: with a DashTime of 0.2, a press at 0.15 makes
        // the whole dash last 0.35.
        StartTime = now;
        if (PlayerInputHandler* input = player->InputHandler.Get()) input->UseDashInput();
        timeInCurve = 0;
        multiplierVelocity = playerData->DashCurve.Evaluate(0);
        SquashBody(BodyTransform, playerData->DashTime, scaleRenderX, scaleRenderY);
    }
}

void PlayerStateDash::PhysicsUpdate() {
    const float speed = playerData->DashSpeed * multiplierVelocity;
    const float lengthSquared = MovementInput.x * MovementInput.x + MovementInput.y * MovementInput.y;
    // Compares squared lengths, so input shorter than 1e-5 counts as none and is never divided by.
    // Longer input is normalised: a half-tilted stick dashes at full speed.
    if (lengthSquared < 1e-10f)
        player->SetVelocity({speed * static_cast<float>(player->FacingDirection), 0});
    else
        player->SetVelocity(MovementInput / MovementInput.Length() * speed);
}

void PlayerStateDash::Exit() {
    ExitTime = Now();
    if (player->EffectOn())
        if (const PlayerTrail* trail = player->Trail()) {
            PlayerTrail::SetActive(trail->Flash, false);
            PlayerTrail::SetActive(trail->Trail, true);
        }
    if (BodyTransform) BodyTransform->SetLocalScale({1, 1, 1});
    player->DoubleDash = true;
    // A dash that ends within the immune time must not switch off the protection that time still
    // grants.
    if (!player->Immortal) {
        player->SetImmortal(false);
        player->ShowBorderImmortal(false);
        player->SetAmountImmortal(0);
    }
    StopSquash(BodyTransform, scaleRenderX, scaleRenderY);
}

void PlayerStateDash::OnPause() {
    scaleRenderX.Pause();
    scaleRenderY.Pause();
    timeOut = Now() - StartTime;
}

void PlayerStateDash::OnContinue() {
    scaleRenderX.Play();
    scaleRenderY.Play();
    // Started at 10, paused at 10.05 and continued at 13, the dash gets a StartTime of 12.95 and
    // resumes at the same curve position.
    StartTime = Now() - timeOut;
}

void PlayerStateDash::Destroy() {
    StopSquash(BodyTransform, scaleRenderX, scaleRenderY);
}

}  // namespace ZorvatGameplay
