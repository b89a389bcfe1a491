/*
 * Takes one health, pushes the player along HurtingDirection for HurtTime, then hands over to the
 * next state. The health is lost in Enter, but LogicUpdate acts on it only once the time is up, so
 * a fatal hit still plays its knockback before the die state. Exit starts the immune time for a
 * survivor.
 */
#include "engine/core/game_object.h"
#include "engine/services/device.h"
#include "game/core/event_system_helper.h"
#include "game/player/player.h"
#include "game/player/player_data.h"
#include "game/prefs/pref_controller.h"

namespace ZorvatGameplay {
namespace {

constexpr std::int64_t kVibrationMilliseconds = 60;

}  // namespace

void PlayerStateHurt::Enter() {
    StartTime = Now();
    if (PrefController::Vibration()) engine::Device::Vibrate(kVibrationMilliseconds);
    if (player->EffectOn())
        if (const PlayerTrail* trail = player->Trail(); trail && trail->Hit) {
            PlayerTrail::SetActive(trail->Hit, true);
            trail->Hit->Play(true);
        }
    player->SetImmortal(true);
    // Practice runs lose no health. The loss comes before the percentage below, which must show
    // the new value.
    if (!Player::Practice) --player->Heal;
    player->SetVelocity({});
    // Both sides are cast to keep the fraction: 2 of 3 health gives about 0.67.
    player->SetHealPercent(static_cast<float>(player->Heal) / static_cast<float>(playerData->Heal));
    SquashBody(BodyTransform, playerData->HurtTime, tweenScaleX, tweenScaleY);
    EventSystemHelper::EmitEvent(EventSystemHelper::CountHitCheck);
}

void PlayerStateHurt::LogicUpdate() {
    if (Now() < StartTime + playerData->HurtTime) return;
    if (player->Heal < 1)
        StateMachine->ChangeState(player->DieState());
    else
        ChangeToMovementOrIdle();
}

void PlayerStateHurt::PhysicsUpdate() {
    player->SetVelocity(player->HurtingDirection * playerData->HurtSpeed);
}

void PlayerStateHurt::Exit() {
    ExitTime = Now();
    player->Hurting = false;
    // Must precede the second state, whose Enter turns the protection on again.
    player->SetImmortal(false);
    if (player->Heal > 0) StateMachine->ChangeSecondState(player->ImmortalState());
}

// The hurt timer runs on while paused: only the squash waits.
void PlayerStateHurt::OnPause() {
    tweenScaleX.Pause();
    tweenScaleY.Pause();
}

void PlayerStateHurt::OnContinue() {
    tweenScaleX.Play();
    tweenScaleY.Play();
}

}  // namespace ZorvatGameplay
