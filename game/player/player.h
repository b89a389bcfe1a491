#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/player/player_looks.h"
#include "game/player/player_state.h"
#include "game/player/player_states.h"

namespace ZorvatGameplay {

class PlayerData;
class PlayerInputHandler;

/// The avatar the player steers during a run: a body moved only by its velocity, a collider that
/// meets hazards tagged "Trap", the state machine, the visual layers and the run's counters. It
/// talks to the rest of the game only through the event bus.
class Player : public engine::Behaviour {
public:
    Player() = default;
    /// Copies the authored fields; the states are made when the copy wakes.
    Player(const Player& other);
    ~Player() override;

    // Authored parts (the avatar template fills them).

    /// The visual root "Player Render"; states turn and scale it.
    engine::Ref<engine::Transform> ParentRender;
    std::vector<PlayerRender> Renders;
    std::vector<PlayerExternalHead> ExternalHeads;
    std::vector<PlayerExternalWing> ExternalBodies;
    std::vector<PlayerTrail> Trails;
    /// The ring around the avatar while immune or dashing ("Player Immortal").
    engine::Ref<engine::SpriteRenderer> BorderImmortal;
    engine::Ref<engine::Rigidbody2D> Rigidbody;
    /// The collider that meets hazards; off while the avatar cannot be hit.
    engine::Ref<engine::Collider2D> Collider;
    engine::Ref<PlayerInputHandler> InputHandler;

    // The run as it stands.

    int ReviveCount = 0;
    int ReviveADSCount = 0;
    /// Hits the avatar can still take in this life.
    int Heal = 0;
    /// Always 1: the horizontal sign of a dash without stick input.
    int FacingDirection = 1;
    bool Hurting = false;
    /// Unit vector from the hazard to the avatar at the moment of contact.
    engine::Vector2 HurtingDirection;
    bool Immortal = false;
    bool DoubleDash = true;
    bool FirstMove = false;
    bool IsPause = false;

    /// Practice: hits are counted and shown but cost no health.
    static inline bool Practice = false;

    PlayerStateMachine& StateMachine() { return stateMachine; }
    PlayerStateIdle* IdleState() const { return idleState.get(); }
    PlayerStateMovement* MovementState() const { return movementState.get(); }
    PlayerStateDash* DashState() const { return dashState.get(); }
    PlayerStateHurt* HurtState() const { return hurtState.get(); }
    PlayerStateImmortal* ImmortalState() const { return immortalState.get(); }
    PlayerStateDie* DieState() const { return dieState.get(); }
    /// The chosen look and season trail (none before the creation step).
    const PlayerRender* Render() const { return render; }
    const PlayerTrail* Trail() const { return trail; }
    const PlayerData* Data() const { return data; }
    /// The body sprite's and the ring's own material instances.
    engine::Material* MaterialRender() const;
    engine::Material* MaterialImmortal() const;

    /// A new life after a free revive, and after an advert revive.
    void Revive();
    void ReviveADS();
    void SetVelocity(engine::Vector2 velocity);
    /// Turns the visual root so that its up axis points along `direction`.
    void CheckFacing8Direction(engine::Vector2 direction);
    /// Collider enabled = not `value`.
    void SetImmortal(bool value);
    void ResetScaleAndPosition();
    void InitHeal();
    void ResetHurt();
    void ResetFacing();
    /// Emits "PlayerFirstMove" once per life.
    void CheckFirstMove();
    /// Ring arc = `lerpValue` × 360 degrees.
    void SetAmountImmortal(float lerpValue);
    /// Body outline on or off.
    void ActiveImmortal(bool value);
    /// Body fill.
    void SetHealPercent(float lerpValue);
    /// Shows or hides the ring.
    void ShowBorderImmortal(bool show);
    /// The Effect preference, read at creation and on every "EffectChange", so that state
    /// changes do not go to the store.
    bool EffectOn() const { return effectOn; }

    void Awake() override;
    void Start() override;
    void EarlyUpdate() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnCollisionEnter2D(engine::Collider2D* other) override;

    // Shader property handles.
    static const int AmountHeal;
    static const int ToggleImmortal;
    static const int OutlineImmortal;
    static const int AmountImmortal;

private:
    void Touch(engine::Collider2D* other);
    void StartLife();
    void OnRevive() { Revive(); }
    void OnReviveADS() { ReviveADS(); }
    void OnPause();
    void OnContinue();
    void OnEffectChange();

    PlayerStateMachine stateMachine;
    std::unique_ptr<PlayerStateIdle> idleState;
    std::unique_ptr<PlayerStateMovement> movementState;
    std::unique_ptr<PlayerStateDash> dashState;
    std::unique_ptr<PlayerStateHurt> hurtState;
    std::unique_ptr<PlayerStateImmortal> immortalState;
    std::unique_ptr<PlayerStateDie> dieState;
    const PlayerRender* render = nullptr;
    const PlayerTrail* trail = nullptr;
    const PlayerData* data = nullptr;
    bool listening = false;
    bool effectOn = true;
};

}  // namespace ZorvatGameplay
