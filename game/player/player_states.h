#pragma once

#include "engine/anim/tween.h"
#include "game/player/player_state.h"

namespace ZorvatGameplay {

/// Standing still: a short shake of the body on entry.
class PlayerStateIdle final : public PlayerState {
public:
    using PlayerState::PlayerState;
    void Enter() override;
    void Exit() override;
    void LogicUpdate() override;
    void OnPause() override;
    void OnContinue() override;
    void Destroy() override;

private:
    engine::Tween shakeRender;
};

/// Steering at the movement speed, the body slightly stretched.
class PlayerStateMovement final : public PlayerState {
public:
    using PlayerState::PlayerState;
    void Enter() override;
    void Exit() override;
    void LogicUpdate() override;
    void PhysicsUpdate() override;
    void OnPause() override;
    void OnContinue() override;
    void Destroy() override;

private:
    engine::Tween scaleXRender, scaleYRender;
};

/// A short burst along the stick (or +x) that cannot be hit; one second press restarts it.
class PlayerStateDash final : public PlayerState {
public:
    using PlayerState::PlayerState;
    void Enter() override;
    void Exit() override;
    void LogicUpdate() override;
    void PhysicsUpdate() override;
    void OnPause() override;
    void OnContinue() override;
    void Destroy() override;

    /// The cooldown since the last dash has passed (twice as long after a spent second press).
    bool CanDash() const;
    /// The dash curve's value last computed.
    float MultiplierVelocity() const { return multiplierVelocity; }

private:
    engine::Tween scaleRenderX, scaleRenderY;
    float timeInCurve = 0;
    float multiplierVelocity = 0;
    float timeOut = 0;
};

/// A hit: one health less, knocked away from the hazard for the hurt time.
class PlayerStateHurt final : public PlayerState {
public:
    using PlayerState::PlayerState;
    void Enter() override;
    void Exit() override;
    void LogicUpdate() override;
    void PhysicsUpdate() override;
    void OnPause() override;
    void OnContinue() override;

private:
    engine::Tween tweenScaleX, tweenScaleY;
};

/// The immune time after a hurt, as the second state; the ring shows its progress.
class PlayerStateImmortal final : public PlayerState {
public:
    using PlayerState::PlayerState;
    void Enter() override;
    void Exit() override;
    void LogicUpdate() override;
    void OnContinue() override;

    /// Seconds of immune time left.
    float ImmortalTimeLeft() const { return immortalTime; }

private:
    float immortalTime = 0;
};

/// The end of a life: a spin and a shrink, then the event that decides what follows.
class PlayerStateDie final : public PlayerState {
public:
    using PlayerState::PlayerState;
    void Enter() override;
    void OnPause() override;
    void OnContinue() override;
    void Destroy() override;

private:
    void Outcome();

    engine::Tween tweenRotate, tweenScale;
};

/// Tweens one axis (0 x, 1 y) of `body`'s local scale to `end` with the default easing.
engine::Tween TweenScaleAxis(engine::Transform* body, int axis, float end, float duration);
/// Squashes a body transform to random x and y targets over `duration` (OutBack); either tween's
/// end puts the body's scale back to 1. Shared by the dash and the hurt.
void SquashBody(engine::Transform* body, float duration, engine::Tween& scaleX, engine::Tween& scaleY);
/// Kills both tweens (if any) and puts the body's scale back to 1.
void StopSquash(engine::Transform* body, engine::Tween& scaleX, engine::Tween& scaleY);

}  // namespace ZorvatGameplay
