#include "game/hazards/note_circle_bullet_gameplay.h"

#include <cmath>
#include <numbers>

#include "engine/anim/tweens.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "game/hazards/move_path.h"
#include "game/hazards/part_visibility.h"
#include "game/tween/dot_helper.h"

namespace ZorvatGameplay {

using engine::Vector3;
using TweenSystem::DOTHelper;

void NoteCircleBulletGameplay::Prepare() {
    NoteBaseGameplay::Prepare();
    ResetAttacks(Data().BulletCount);
    CreateTween();
    GetGameObject()->SetActive(false);
}

void NoteCircleBulletGameplay::CreateTween() {
    Stop();
    const NoteCircleBulletData& d = Data();
    const int n = std::max(d.BulletCount, 0);
    const float spin = d.RotateSpeed * 5;
    const Vector3 origin = GetTransform()->Position();
    // Bullet k's place on the ring and its heading.
    auto angleOf = [n](int k) { return 360.0f / static_cast<float>(n) * static_cast<float>(k); };
    auto placeOf = [&](int k) {
        const float a = angleOf(k) * std::numbers::pi_v<float> / 180;
        return CachePosition +
               Vector3(origin.x + d.BulletSpace * std::cos(a), origin.y + d.BulletSpace * std::sin(a), 0);
    };
    MainTween = engine::Tweens::NewSequence();

    for (int k = 0; k < n; ++k) {
        engine::Transform* bullet = TakeAttack();
        if (!bullet) break;
        bullet->GetGameObject()->SetActive(true);
        bullet->SetLocalScale({CacheScale, CacheScale, CacheScale});
        bullet->SetLocalPosition(placeOf(k));
        if (auto* sprite = bullet->GetGameObject()->GetComponent<engine::SpriteRenderer>())
            sprite->SetColor(SeasonColor.ColorAttack);
    }
    engine::GameObject* holder = ObjectOf(AttackHolder);
    MainTween.Append(
        DOTHelper::AcDeactive(DOTHelper::RotateSpeed(AttackHolder.Get(), 0, d.RotateDuration, spin), holder));

    engine::Sequence burst = engine::Tweens::NewSequence();
    const float flight = d.MoveDuration + d.DelayMove * static_cast<float>(n);
    // Turning on, the spin goes on from where the ring left it.
    engine::Tween turn =
        d.RotateWhenMove
            ? DOTHelper::RotateSpeed(AttackHolder.Get(),
                                     DOTHelper::RotationEndAfterRotateSpeed(0, d.RotateDuration, spin),
                                     flight, spin)
            : DOTHelper::AddTweener(flight);
    burst.Join(DOTHelper::AcDeactive(turn, holder));
    for (int k = 0; k < static_cast<int>(AttackValidTransform.size()); ++k) {
        engine::Transform* bullet = AttackValidTransform[static_cast<std::size_t>(k)].Get();
        engine::Tween path = MovePath(bullet, placeOf(k), angleOf(k), d, false);
        if (!path.IsActive()) continue;
        path.SetDelay(d.DelayMove);
        // A bullet waits in the ring, shown, until its turn; it vanishes at the end of its flight
        // and, played back, shows again from there.
        burst.Join(HideAtEnd(path, bullet->GetGameObject()));
    }
    // A wave can start off the ring (the cosine): until its turn a bullet is held on its place,
    // so that playing back past its launch shows it where a seek shows it.
    for (int k = 0; k < static_cast<int>(AttackValidTransform.size()); ++k) {
        const Vector3 place = placeOf(k);
        burst.Insert(0, DOTHelper::Move(AttackValidTransform[static_cast<std::size_t>(k)].Get(), place, place,
                                        d.DelayMove * static_cast<float>(k + 1)));
    }
    MainTween.Append(burst);

    ReleasePointOnComplete();
    KeepMainTween();
}

}  // namespace ZorvatGameplay
