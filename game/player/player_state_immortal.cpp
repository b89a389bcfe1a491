#include "engine/core/time.h"
#include "game/player/player.h"
#include "game/player/player_data.h"

namespace ZorvatGameplay {

void PlayerStateImmortal::Enter() {
    StartTime = Now();
    immortalTime = playerData->ImmortalTime;
    player->Immortal = true;
    player->SetImmortal(true);
    player->ActiveImmortal(true);
    player->SetAmountImmortal(0);
    player->ShowBorderImmortal(true);
}

void PlayerStateImmortal::LogicUpdate() {
    // An immune time authored as 0 ends at the first frame step instead of never.
    immortalTime -= engine::Time::deltaTime();
    // Exit() runs inside; the ring is still written below, as the immune time's last frame.
    if (immortalTime <= 0) StateMachine->ChangeSecondState(nullptr);
    if (playerData->ImmortalTime > 0)
        player->SetAmountImmortal((Now() - StartTime) / playerData->ImmortalTime);
}

void PlayerStateImmortal::Exit() {
    ExitTime = Now();
    player->Immortal = false;
    player->SetImmortal(false);
    player->ActiveImmortal(false);
    player->ShowBorderImmortal(false);
    player->SetAmountImmortal(0);
    if (const PlayerRender* render = player->Render())
        if (engine::SpriteRenderer* body = render->Body.Get()) body->SetColor(engine::Color::White());
}

void PlayerStateImmortal::OnContinue() {
    StartTime = Now() - (playerData->ImmortalTime - immortalTime);
}

}  // namespace ZorvatGameplay
