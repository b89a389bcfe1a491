/*
 * Keeps the player still and upright while a brief scale shake plays on the body. LogicUpdate
 * leaves the choice of the next state to the shared CheckMoveDashHurt, and the remaining methods
 * manage the shake tween.
 */
#include "engine/anim/tweens.h"
#include "engine/core/transform.h"
#include "game/player/player.h"

namespace ZorvatGameplay {

void PlayerStateIdle::Enter() {
    PlayerState::Enter();
    if (player->EffectOn())
        if (const PlayerTrail* trail = player->Trail()) PlayerTrail::SetActive(trail->Trail, true);
    player->SetVelocity({});
    if (ParentTransform) ParentTransform->SetRotation(0);
    if (!BodyTransform) return;
    // The shake starts from normal size, whatever scale the body had before.
    BodyTransform->SetLocalScale({1, 1, 1});
    engine::ShakeSettings shake;
    shake.strength = {0.4f, 0.4f, 0.4f};
    shake.vibrato = 10;
    shake.randomness = 90;
    shake.fadeOut = true;
    shakeRender = engine::Tweens::ShakeScale(BodyTransform, 0.15f, shake);
    // The callback holds its own reference to the body and tests it first, so it does not depend
    // on this state.
    shakeRender.OnComplete([body = engine::Ref<engine::Transform>(BodyTransform)] {
        if (body) body->SetLocalScale({1, 1, 1});
    });
}

void PlayerStateIdle::Exit() {
    PlayerState::Exit();
    // Leaving within the 0.15 seconds cuts the shake short, so the scale is reset here too.
    if (BodyTransform) BodyTransform->SetLocalScale({1, 1, 1});
    shakeRender.Kill();
}

void PlayerStateIdle::LogicUpdate() {
    CheckMoveDashHurt(true);
}

void PlayerStateIdle::OnPause() {
    shakeRender.Pause();
}

void PlayerStateIdle::OnContinue() {
    shakeRender.Play();
}

void PlayerStateIdle::Destroy() {
    shakeRender.Kill();
}

}  // namespace ZorvatGameplay
