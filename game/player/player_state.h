#pragma once

#include "engine/core/math.h"

namespace engine {
class Transform;
}

namespace ZorvatGameplay {

class Player;
class PlayerData;
class PlayerStateMachine;

/// Base of the avatar's states: what a state is given, its input snapshot and its times.
class PlayerState {
public:
    /// Reads the transforms from the avatar's chosen look and the tunables.
    PlayerState(Player* player, PlayerStateMachine* stateMachine);
    virtual ~PlayerState() = default;
    PlayerState(const PlayerState&) = delete;
    PlayerState& operator=(const PlayerState&) = delete;

    /// StartTime = now.
    virtual void Enter();
    /// ExitTime = now.
    virtual void Exit();
    /// Frame step.
    virtual void LogicUpdate() {}
    /// Physics step.
    virtual void PhysicsUpdate() {}
    virtual void OnPause() {}
    virtual void OnContinue() {}
    /// Stops the state's animations when the avatar goes.
    virtual void Destroy() {}

    /// Copies the input handler's values into the snapshot.
    void InputUpdate();
    /// Clears the snapshot.
    void ResetInput();

    // The input snapshot.
    engine::Vector2 MovementInput;
    int MovementInputX = 0;
    int MovementInputY = 0;
    bool DashInput = false;

    /// When the state was last entered (or re-based), and last left, in game seconds.
    float StartTime = 0;
    float ExitTime = 0;

protected:
    /// Game time in seconds.
    static float Now();
    /// The idle, movement and hurt checks of the idle and movement states.
    void CheckMoveDashHurt(bool fromIdle);
    /// Movement when an axis sign is set, else idle.
    void ChangeToMovementOrIdle();

    Player* const player;
    engine::Transform* const ParentTransform;
    engine::Transform* const BodyTransform;
    engine::Transform* const EyeTransform;
    const PlayerData* const playerData;
    PlayerStateMachine* const StateMachine;
};

/// One current state and an optional second state beside it.
class PlayerStateMachine {
public:
    PlayerState* CurrentState = nullptr;
    PlayerState* SecondState = nullptr;

    /// Makes `startingState` current and enters it with a fresh snapshot; the previous one is
    /// not exited and the second state stays.
    void Initialize(PlayerState* startingState);
    void ChangeState(PlayerState* newState);
    /// None ends the second state.
    void ChangeSecondState(PlayerState* newState);
    /// Current then second state, then the input snapshot of whichever state is current.
    void LogicUpdate();
    void PhysicsUpdate();
    void OnDestroy();
};

}  // namespace ZorvatGameplay
