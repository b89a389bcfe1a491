#include "game/hazards/note_line_gameplay.h"

#include "engine/anim/tweens.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "game/hazards/move_path.h"
#include "game/tween/dot_helper.h"

namespace ZorvatGameplay {

using TweenSystem::DOTHelper;

namespace {

// Back element 0 blinks against white every tenth of a second.
constexpr float kBlinkCycle = 0.1f;

}  // namespace

void NoteLineGameplay::Prepare() {
    NoteBaseGameplay::Prepare();
    const LineKeys k = Keys();
    ResetAttacks(k.train.CountFront + k.train.CountBack);
    CreateTween();
    GetGameObject()->SetActive(false);
}

void NoteLineGameplay::CreateTween() {
    Stop();
    const LineKeys k = Keys();
    const int front = k.train.CountFront, back = k.train.CountBack;
    const float window = NotExistTimestamp() - StartTimestamp();
    MainTween = engine::Tweens::NewSequence();
    // The last element ends one gap before the window closes: a hold of the whole window keeps the
    // sequence as long as the window, so that a revive playing it back from the window's end
    // starts where the song is.
    MainTween.Join(DOTHelper::AddTweener(window));
    for (int n = 0; n < front + back; ++n) {
        const bool isFront = n < front;
        const int j = n - front;  // index among the back elements
        engine::Transform* element = TakeAttack();
        if (!element) break;
        element->SetLocalPosition(CachePosition);
        element->SetLocalRotation(CacheRotation);
        element->SetLocalScale({CacheScale, CacheScale, CacheScale});
        auto* sprite = element->GetComponent<engine::SpriteRenderer>();
        const bool translucent = k.train.Fade && (isFront || j > 0);
        if (sprite)
            sprite->SetColor(!translucent ? SeasonColor.ColorAttack
                             : isFront    ? SeasonColor.ColorAttackTrans2
                                          : SeasonColor.ColorAttackTrans1);
        // Joined before the path, the spin starts one gap before the element shows.
        if (k.spin && k.spin->MoveRotate)
            MainTween.Join(
                DOTHelper::RotateSpeed(element, CacheRotation, k.move.MoveDuration, k.spin->RotateSpeed * 5));
        if (engine::Tween path = MovePath(element, CachePosition, CacheRotation, k.move, FacesAlongWave());
            path.IsActive()) {
            path.SetDelay(n == 0 && isFront ? 0 : k.moveDelay);
            MainTween.Join(DOTHelper::AcDeactive(path, element->GetGameObject()));
        }
        if (!isFront && j == 0 && sprite)
            MainTween.Join(DOTHelper::ColorLoop(sprite, SeasonColor.ColorAttack, engine::Color::White(),
                                                window, kBlinkCycle));
    }
    ReleasePointOnComplete();
    KeepMainTween();
}

}  // namespace ZorvatGameplay
