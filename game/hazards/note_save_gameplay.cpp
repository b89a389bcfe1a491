/*
 * Builds a vertical dotted line and sweeps it across the screen from right to left. Prepare
 * derives the dot count from the screen height, sizes the collider and parks the hidden holder at
 * the right edge; CreateTween then places the dots and joins the sweep, so CountAttack must be set
 * first.
 */
#include "game/hazards/note_save_gameplay.h"

#include <cmath>

#include "engine/anim/tweens.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/screen_helper.h"
#include "game/tween/dot_helper.h"

namespace ZorvatGameplay {

using TweenSystem::DOTHelper;

namespace {

constexpr float kLineWidth = 0.2f;
constexpr float kDotHold = 0.5f;
// The checkpoint is red in every season.
constexpr engine::Color kDotColor{1, 0, 0, 1};

}  // namespace

void NoteSaveGameplay::Prepare() {
    NoteBaseGameplay::Prepare();
    const engine::Vector2 size = ScreenHelper::Size();
    // Halves go to the even neighbour, as the default rounding mode does.
    CountAttack = static_cast<int>(std::nearbyint(2 * size.y / kDotSpacing));
    // One more than CountAttack because the loop in CreateTween includes both ends. With size.y 5,
    // 10 / 0.6 rounds to 17, so 18 dots stand from -5 to 5.2.
    ResetAttacks(CountAttack + 1);
    if (engine::BoxCollider2D* collider = AttackCollider.Get()) collider->SetSize({kLineWidth, 2 * size.y});
    if (engine::Transform* holder = AttackHolder.Get()) {
        holder->SetLocalPosition({size.x, 0, 0});
        holder->GetGameObject()->SetActive(false);
    }
    CreateTween();
}

void NoteSaveGameplay::CreateTween() {
    Stop();
    const engine::Vector2 size = ScreenHelper::Size();
    MainTween = engine::Tweens::NewSequence();
    for (int i = 0; i <= CountAttack; ++i) {
        engine::Transform* dot = TakeAttack();
        if (!dot) break;
        if (auto* sprite = dot->GetComponent<engine::SpriteRenderer>()) sprite->SetColor(kDotColor);
        dot->SetLocalPosition({0, static_cast<float>(i) * kDotSpacing - size.y, 0});
        MainTween.Join(DOTHelper::Active(DOTHelper::AddTweener(kDotHold), dot->GetGameObject()));
    }
    engine::Transform* holder = AttackHolder.Get();
    // Only the holder moves. With size.x 8 it covers 16 units in 5 s, or 3.2 units per second.
    MainTween.Join(
        DOTHelper::AcDeactive(DOTHelper::Move(holder, {size.x, 0, 0}, {-size.x, 0, 0}, kSweepDuration),
                              holder ? holder->GetGameObject() : nullptr));
    KeepMainTween();
}

}  // namespace ZorvatGameplay
