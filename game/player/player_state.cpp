/*
 * Holds what the avatar's states share and the machine that runs them. In each frame step the
 * machine copies the input into the current state, lets that state decide on changes, steps the
 * second state, and copies the input again for whichever state is current by then. Each state has
 * its own snapshot, and the machine only points at states, it does not own them.
 */
#include "game/player/player_state.h"

#include "engine/core/time.h"
#include "game/player/player.h"
#include "game/player/player_input_handler.h"

namespace ZorvatGameplay {
namespace {

engine::Transform* BodyOf(const Player* player) {
    const PlayerRender* render = player->Render();
    engine::SpriteRenderer* body = render ? render->Body.Get() : nullptr;
    return body ? body->GetTransform() : nullptr;
}

}  // namespace

// The pointers are const and read once, so the player must have its look and data before it makes
// a state.
PlayerState::PlayerState(Player* player, PlayerStateMachine* stateMachine)
    : player(player),
      ParentTransform(player->ParentRender.Get()),
      BodyTransform(BodyOf(player)),
      EyeTransform(player->Render() ? player->Render()->Eye.Get() : nullptr),
      playerData(player->Data()),
      StateMachine(stateMachine) {}

float PlayerState::Now() {
    return engine::Time::time();
}

void PlayerState::Enter() {
    StartTime = Now();
}

void PlayerState::Exit() {
    ExitTime = Now();
}

void PlayerState::InputUpdate() {
    PlayerInputHandler* input = player->InputHandler.Get();
    if (!input) return ResetInput();
    MovementInput = input->MovementInput;
    MovementInputX = input->MovementInputX;
    MovementInputY = input->MovementInputY;
    DashInput = input->DashInput;
    // Must follow the copy: it may clear DashInput, and a short tap would be lost.
    input->InputSeen();
}

void PlayerState::ResetInput() {
    MovementInput = {};
    MovementInputX = 0;
    MovementInputY = 0;
    DashInput = false;
}

// With stick and dash both pressed in idle, the avatar enters movement, leaves it and enters the
// dash within one call, running each Enter and Exit. The last check that holds wins, so a hurt
// overrides a dash.
void PlayerState::CheckMoveDashHurt(bool fromIdle) {
    // Each check that holds changes state at once; the later ones still run on this snapshot.
    const bool moving = MovementInputX != 0 || MovementInputY != 0;
    if (fromIdle && moving) StateMachine->ChangeState(player->MovementState());
    if (!fromIdle && !moving) StateMachine->ChangeState(player->IdleState());
    if (DashInput && player->DashState()->CanDash()) StateMachine->ChangeState(player->DashState());
    if (player->Hurting) StateMachine->ChangeState(player->HurtState());
}

void PlayerState::ChangeToMovementOrIdle() {
    if (MovementInputX != 0 || MovementInputY != 0)
        StateMachine->ChangeState(player->MovementState());
    else
        StateMachine->ChangeState(player->IdleState());
}

void PlayerStateMachine::Initialize(PlayerState* startingState) {
    CurrentState = startingState;
    if (!CurrentState) return;
    // The state may still hold input from the last time it was current, such as a dash from the
    // previous life.
    CurrentState->ResetInput();
    CurrentState->Enter();
}

void PlayerStateMachine::ChangeState(PlayerState* newState) {
    // Exit runs while the old state is still current, Enter once the new one is. Passing the
    // current state restarts it.
    if (CurrentState) CurrentState->Exit();
    CurrentState = newState;
    if (CurrentState) CurrentState->Enter();
}

void PlayerStateMachine::ChangeSecondState(PlayerState* newState) {
    if (SecondState) SecondState->Exit();
    SecondState = newState;
    if (SecondState) SecondState->Enter();
}

void PlayerStateMachine::LogicUpdate() {
    // The checks see this frame's input; the state they lead to takes it again below, so that
    // its physics step moves with it.
    if (CurrentState) CurrentState->InputUpdate();
    // This call may replace CurrentState, so the pointer is read again below. The new state gets
    // its own LogicUpdate only in the next frame, but a second state set here is stepped at once.
    if (CurrentState) CurrentState->LogicUpdate();
    if (SecondState) SecondState->LogicUpdate();
    if (CurrentState) CurrentState->InputUpdate();
}

void PlayerStateMachine::PhysicsUpdate() {
    if (CurrentState) CurrentState->PhysicsUpdate();
    if (SecondState) SecondState->PhysicsUpdate();
}

void PlayerStateMachine::OnDestroy() {
    // Only stops animations: Exit is not called, and the pointers stay as they are.
    if (CurrentState) CurrentState->Destroy();
    if (SecondState) SecondState->Destroy();
}

}  // namespace ZorvatGameplay
