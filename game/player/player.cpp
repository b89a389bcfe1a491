/*
 * Wires the avatar together and passes the engine's callbacks on to its state machine. Awake picks
 * the look and trail, makes the states and subscribes to the bus; Start fills the run's counters
 * and begins the first life. From then on EarlyUpdate and FixedUpdate step the states unless the
 * run is paused. A contact changes no state itself: it sets Hurting and a direction, and the idle
 * and movement checks act on them in a frame step. Revives arrive as bus events and go through
 * StartLife, the same path as the first life.
 */
#include "game/player/player.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/material.h"
#include "game/core/event_system_helper.h"
#include "game/player/player_data.h"
#include "game/player/player_input_handler.h"
#include "game/prefs/accessibility_pref.h"
#include "game/prefs/pref_controller.h"

namespace ZorvatGameplay {

using engine::Vector2;
using engine::Vector3;
using Bus = EventSystemHelper;

// Looked up once, so that the setters below pass a handle rather than a name on each write.
const int Player::AmountHeal = engine::Material::PropertyToID("_FillAmount");
const int Player::ToggleImmortal = engine::Material::PropertyToID("_Toggle");
const int Player::AmountImmortal = engine::Material::PropertyToID("_Arc1");
const int Player::OutlineImmortal = engine::Material::PropertyToID("_OutlineColor");

// render and trail point into the source's own vectors, and its states hold a pointer back to the
// source, so none of them may be copied; they keep their defaults until Awake.
Player::Player(const Player& other)
    : Behaviour(other),
      ParentRender(other.ParentRender),
      Renders(other.Renders),
      ExternalHeads(other.ExternalHeads),
      ExternalBodies(other.ExternalBodies),
      Trails(other.Trails),
      BorderImmortal(other.BorderImmortal),
      Rigidbody(other.Rigidbody),
      Collider(other.Collider),
      InputHandler(other.InputHandler) {}

Player::~Player() = default;

// Null until Awake has chosen a look, or when that look has no body sprite; callers must check.
engine::Material* Player::MaterialRender() const {
    engine::SpriteRenderer* body = render ? render->Body.Get() : nullptr;
    return body ? &body->GetMaterial() : nullptr;
}

engine::Material* Player::MaterialImmortal() const {
    engine::SpriteRenderer* ring = BorderImmortal.Get();
    return ring ? &ring->GetMaterial() : nullptr;
}

void Player::Awake() {
    data = PlayerData::Instance();
    // Leaving here means no states and no subscriptions: the state machine's pointers stay null,
    // and OnDestroy skips the bus because listening is still false.
    if (!data || Renders.empty() || !ParentRender) {
        engine::Log::Error("Player: no PlayerData asset or no body look; the avatar stays still.");
        SetEnabled(false);
        return;
    }
    // The first look stands in when no entry has the saved ID. The pointer goes into the vector,
    // so Renders must not grow or shrink afterwards.
    render = &Renders.front();
    for (const PlayerRender& r : Renders)
        if (r.RenderID == PrefController::PlayerRenderID()) {
            render = &r;
            break;
        }
    if (const HeadID head = PrefController::SelectedHeadID(); head != HeadID::None)
        for (const PlayerExternalHead& h : ExternalHeads)
            if (h.HeadID == head) {
                if (engine::GameObject* o = h.HeadRender.Get()) o->SetActive(true);
                break;
            }
    if (const WingID wing = PrefController::SelectedWingID(); wing != WingID::None)
        for (const PlayerExternalWing& w : ExternalBodies)
            if (w.BodyID == wing) {
                if (engine::GameObject* o = w.BodyRender.Get()) o->SetActive(true);
                break;
            }
    // With no entry for the current season trail stays null, which is why each use of it is
    // checked.
    for (const PlayerTrail& t : Trails)
        if (t.SeasonID == PrefController::CurrentSeasonID()) {
            trail = &t;
            break;
        }
    effectOn = PrefController::Effect();
    if (trail) trail->ActiveTrail(effectOn);

    // The states come after the look and the data: their constructors copy the body, eye and
    // tunables pointers once, so a look chosen later would not reach them.
    idleState = std::make_unique<PlayerStateIdle>(this, &stateMachine);
    movementState = std::make_unique<PlayerStateMovement>(this, &stateMachine);
    dashState = std::make_unique<PlayerStateDash>(this, &stateMachine);
    hurtState = std::make_unique<PlayerStateHurt>(this, &stateMachine);
    immortalState = std::make_unique<PlayerStateImmortal>(this, &stateMachine);
    dieState = std::make_unique<PlayerStateDie>(this, &stateMachine);

    Bus::StartListening(Bus::PlayerRevive, this, &Player::OnRevive);
    Bus::StartListening(Bus::PlayerReviveADS, this, &Player::OnReviveADS);
    Bus::StartListening(Bus::PauseGameplay, this, &Player::OnPause);
    Bus::StartListening(Bus::ContinueGameplay, this, &Player::OnContinue);
    Bus::StartListening(Bus::EffectChange, this, &Player::OnEffectChange);
    listening = true;
}

void Player::Start() {
    render->ActivePlayer(true);
    // The counters are filled here and not in StartLife, or each revive would hand back the ones
    // already used.
    ReviveCount = data->ReviveCount;
    ReviveADSCount = data->ReviveWithADSCount;
    ResetFacing();
    StartLife();
}

// What every life begins with; a revive keeps the facing.
void Player::StartLife() {
    // Initialize does not call Exit on the state a life ended in, so whatever that state left on
    // the avatar is put back by hand here. The resets come first, so that idle is entered with the
    // collider on and Hurting clear.
    ResetScaleAndPosition();
    InitHeal();
    ResetHurt();
    Immortal = false;
    SetImmortal(false);
    DoubleDash = true;
    FirstMove = false;
    stateMachine.Initialize(idleState.get());
    Bus::EmitEvent(Bus::PlayerCountRevive, {ReviveCount});
}

void Player::Revive() {
    // Counted down before StartLife, which announces the number: with 2 left, listeners hear 1.
    --ReviveCount;
    IsPause = false;
    StartLife();
}

void Player::ReviveADS() {
    // Only the advert count goes down; the event from StartLife still carries ReviveCount,
    // unchanged.
    --ReviveADSCount;
    IsPause = false;
    StartLife();
}

// The frame step runs before the frame's physics steps, so that a press among this frame's
// events moves the avatar in this frame's steps.
void Player::EarlyUpdate() {
    if (!IsPause) stateMachine.LogicUpdate();
}

void Player::FixedUpdate() {
    if (!IsPause) stateMachine.PhysicsUpdate();
}

void Player::OnDestroy() {
    // Runs before the check because it copes with null states, so it also suits an avatar whose
    // Awake gave up.
    stateMachine.OnDestroy();
    if (!listening) return;
    Bus::StopListening(Bus::PlayerRevive, this, &Player::OnRevive);
    Bus::StopListening(Bus::PlayerReviveADS, this, &Player::OnReviveADS);
    Bus::StopListening(Bus::PauseGameplay, this, &Player::OnPause);
    Bus::StopListening(Bus::ContinueGameplay, this, &Player::OnContinue);
    Bus::StopListening(Bus::EffectChange, this, &Player::OnEffectChange);
    listening = false;
}

void Player::OnTriggerEnter2D(engine::Collider2D* other) {
    Touch(other);
}

void Player::OnCollisionEnter2D(engine::Collider2D* other) {
    Touch(other);
}

void Player::Touch(engine::Collider2D* other) {
    // The avatar's solid body collider (the one the screen wall stops) stays on while the hit
    // collider is off; its contacts count only while the avatar can be hit.
    engine::Collider2D* own = Collider.Get();
    // Reading the hit collider's switch here is what makes SetImmortal cover contacts of the solid
    // body too.
    if (!own || !own->Enabled()) return;
    // While Hurting is set further hazards are ignored, so of two traps touched together the first
    // one decides the direction. ResetHurt makes the avatar hittable again.
    if (!other->GetGameObject()->CompareTag("Trap") || Hurting) return;
    Hurting = true;
    const Vector3 self = GetTransform()->Position();
    const Vector3 hazard = other->GetTransform()->Position();
    const Vector3 d = self - hazard;
    const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // From a hazard at (0, 0, 0) to an avatar at (3, 4, 0) the length is 5 and the direction (0.6,
    // 0.8). When the positions coincide it is zero, which avoids a division by zero.
    HurtingDirection = length > 0.00001f ? Vector2{d.x / length, d.y / length} : Vector2{};
}

void Player::SetVelocity(Vector2 velocity) {
    if (engine::Rigidbody2D* body = Rigidbody.Get()) body->SetVelocity(velocity);
}

void Player::CheckFacing8Direction(Vector2 direction) {
    engine::Transform* root = ParentRender.Get();
    if (!root) return;
    // atan2 measures from the x axis while the visual points along y, hence the 90 degrees: up (0,
    // 1) gives 90 − 90 = 0, right (1, 0) gives −90. A zero vector also gives −90, so pass a real
    // direction.
    const float angle = std::atan2(direction.y, direction.x) * engine::math::kRadToDeg - 90.0f;
    root->SetRotation(angle);
}

// Switches the hit collider only. The Immortal flag, the outline and the ring are separate, and a
// caller changes each one it needs.
void Player::SetImmortal(bool value) {
    if (engine::Collider2D* c = Collider.Get()) c->SetEnabled(!value);
}

void Player::ResetScaleAndPosition() {
    engine::Transform* t = GetTransform();
    t->SetLocalScale({data->PlayerScale, data->PlayerScale, data->PlayerScale});
    t->SetLocalPosition({data->PlayerStartPosition.x, data->PlayerStartPosition.y, 0});
    // The visual root has its own scale, apart from the avatar's, so it needs its own reset.
    if (engine::Transform* root = ParentRender.Get()) root->SetLocalScale({1, 1, 1});
}

// Refills the health and clears the signs of immune time with it: fill 1, outline off, ring hidden
// with an empty arc.
void Player::InitHeal() {
    Heal = data->Heal;
    SetHealPercent(1);
    ActiveImmortal(false);
    ShowBorderImmortal(false);
    SetAmountImmortal(0);
}

void Player::ResetHurt() {
    Hurting = false;
    HurtingDirection = {};
}

void Player::ResetFacing() {
    FacingDirection = 1;
    if (engine::SpriteRenderer* body = render ? render->Body.Get() : nullptr) body->SetFlipX(false);
}

void Player::CheckFirstMove() {
    if (FirstMove) return;
    // Set before the event goes out, so that a listener that leads back here does not emit it
    // twice. StartLife clears it for the next life.
    FirstMove = true;
    Bus::EmitEvent(Bus::PlayerFirstMove);
}

void Player::SetAmountImmortal(float lerpValue) {
    // The caller passes a fraction: 0.25 draws a 90 degree arc.
    if (engine::Material* m = MaterialImmortal()) m->SetFloat(AmountImmortal, lerpValue * 360.0f);
}

void Player::ActiveImmortal(bool value) {
    engine::Material* m = MaterialRender();
    if (!m) return;
    m->SetInt(ToggleImmortal, value ? 1 : 0);
    // The white outline of the immune time is the hurt flash: as strong as the player allows. It
    // is written when switched off too (unseen then), so that the first hit of a run finds the
    // material's entry made.
    m->SetColor(OutlineImmortal, {1, 1, 1, AccessibilityPref::FlashIntensity()});
}

void Player::SetHealPercent(float lerpValue) {
    if (engine::Material* m = MaterialRender()) m->SetFloat(AmountHeal, lerpValue);
}

void Player::ShowBorderImmortal(bool show) {
    if (engine::SpriteRenderer* ring = BorderImmortal.Get()) ring->GetGameObject()->SetActive(show);
}

void Player::OnPause() {
    IsPause = true;
    // The states are not stepped during a pause, and the body would keep drifting at its last
    // velocity. That velocity is not stored; a state has to set it again afterwards.
    SetVelocity({});
    if (stateMachine.CurrentState) stateMachine.CurrentState->OnPause();
    if (stateMachine.SecondState) stateMachine.SecondState->OnPause();
}

void Player::OnContinue() {
    IsPause = false;
    if (stateMachine.CurrentState) stateMachine.CurrentState->OnContinue();
    if (stateMachine.SecondState) stateMachine.SecondState->OnContinue();
}

void Player::OnEffectChange() {
    // Refreshes the cached value first, so that EffectOn and the trail agree.
    effectOn = PrefController::Effect();
    if (trail) trail->ActiveTrail(effectOn);
}

}  // namespace ZorvatGameplay
