/*
 * Moves the player at a constant speed in the input's direction while two tweens stretch the body.
 * LogicUpdate handles facing and state changes, PhysicsUpdate sets the velocity, and Exit restores
 * the scale and kills the tweens.
 */
#include "engine/anim/tweens.h"
#include "engine/core/transform.h"
#include "game/player/player.h"
#include "game/player/player_data.h"

namespace ZorvatGameplay {
namespace {

constexpr float kStretchTime = 0.15f;

}  // namespace

void PlayerStateMovement::Enter() {
    PlayerState::Enter();
    player->CheckFirstMove();
    if (!BodyTransform) return;
    // The body becomes 5% narrower and 5% taller.
    scaleXRender = TweenScaleAxis(BodyTransform, 0, 0.95f, kStretchTime);
    scaleYRender = TweenScaleAxis(BodyTransform, 1, 1.05f, kStretchTime);
}

void PlayerStateMovement::Exit() {
    PlayerState::Exit();
    if (BodyTransform) BodyTransform->SetLocalScale({1, 1, 1});
    scaleXRender.Kill();
    scaleYRender.Kill();
}

void PlayerStateMovement::LogicUpdate() {
    player->CheckFacing8Direction(MovementInput);
    CheckMoveDashHurt(false);
}

void PlayerStateMovement::PhysicsUpdate() {
    const float length = MovementInput.Length();
    // Normalising makes the speed independent of the tilt: input (0.3, 0.4) has length 0.5 and
    // gives the direction (0.6, 0.8). Near-zero input gives zero velocity and avoids a division by
    // zero.
    player->SetVelocity(length > 0.00001f ? MovementInput / length * playerData->MovementSpeed
                                          : engine::Vector2{});
}

void PlayerStateMovement::OnPause() {
    scaleXRender.Pause();
    scaleYRender.Pause();
}

void PlayerStateMovement::OnContinue() {
    scaleXRender.Play();
    scaleYRender.Play();
}

void PlayerStateMovement::Destroy() {
    scaleXRender.Kill();
    scaleYRender.Kill();
}

}  // namespace ZorvatGameplay
