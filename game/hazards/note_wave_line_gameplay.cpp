#include "game/hazards/note_wave_line_gameplay.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/tweens.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/screen_helper.h"
#include "game/tween/dot_helper.h"

namespace ZorvatGameplay {

using engine::Vector3;
using TweenSystem::DOTHelper;

namespace {

constexpr float kRiseDuration = 1.5f;
constexpr float kRipple = 0.75f;          // amplitude of the columns' sine, world units
constexpr float kRippleFrequency = 1;     // one crest a second
constexpr float kColumnLag = 0.05f;       // each column this far behind its left neighbour
constexpr float kColumnsPerWidth = 1.6f;  // screen width per column, for the count

}  // namespace

float NoteWaveLineGameplay::PhaseLength(float life) {
    return std::clamp(life / 3, 0.0f, kRiseDuration);
}

void NoteWaveLineGameplay::Prepare() {
    NoteBaseGameplay::Prepare();
    const engine::Vector2 size = ScreenHelper::Size();
    // Halves go to the even neighbour, as the default rounding mode does.
    CountAttack = static_cast<int>(std::nearbyint(2 * size.x / kColumnsPerWidth));
    ResetAttacks(CountAttack + 1);
    if (engine::Transform* holder = AttackHolder.Get()) {
        holder->SetLocalPosition({0, -size.y, 0});
        holder->GetGameObject()->SetActive(false);
    }
    CreateTween();
    GetGameObject()->SetActive(false);
}

void NoteWaveLineGameplay::CreateTween() {
    Stop();
    const engine::Vector2 size = ScreenHelper::Size();
    const NoteWaveLineData& d = Data();
    const float life = std::max(d.LifeDuration, 0.0f), phase = PhaseLength(life);
    const Vector3 rest(0, -size.y, 0), below(0, -2 * size.y * (d.HeightScreen + 0.1f) - size.y, 0);
    engine::Transform* holder = AttackHolder.Get();
    engine::GameObject* holderObject = holder ? holder->GetGameObject() : nullptr;

    engine::Sequence show = engine::Tweens::NewSequence();
    show.Join(DOTHelper::Active(DOTHelper::Move(holder, below, rest, phase), holderObject));
    for (int i = 0; i <= CountAttack; ++i) {
        engine::Transform* column = TakeAttack();
        if (!column) break;
        column->SetLocalPosition({static_cast<float>(i) * kColumnSpacing - size.x, 0, 0});
        auto* sprite = column->GetComponent<engine::SpriteRenderer>();
        if (!sprite) continue;
        sprite->SetColor(SeasonColor.ColorAttack);
        show.Join(
            DOTHelper::AcDeactive(DOTHelper::SizeYSin(sprite, column->GetComponent<engine::BoxCollider2D>(),
                                                      2 * size.y * d.HeightScreen, kRipple, kRippleFrequency,
                                                      life, static_cast<float>(i) * kColumnLag),
                                  column->GetGameObject()));
    }
    MainTween = engine::Tweens::NewSequence();
    MainTween.Append(show);
    engine::Tween sink = DOTHelper::Deactive(DOTHelper::Move(holder, rest, below, phase), holderObject);
    // Played back from past its end, the row shows again as soon as it starts to rise back, as it
    // was shown while it sank.
    const engine::Ref<engine::GameObject> shown(holderObject);
    sink.OnStart([shown] {
        if (engine::GameObject* o = shown.Get()) o->SetActive(true);
    });
    sink.SetDelay(life - 2 * phase);
    MainTween.Join(sink);
    ReleasePointOnComplete();
    KeepMainTween();
}

}  // namespace ZorvatGameplay
