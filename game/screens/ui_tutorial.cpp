/*
 * Demonstrates the two touch halves with looping hand tweens, then gives control to the player.
 * ShowInside turns input off, lays out the halves and starts the hands. The end of the show
 * animation reveals the HideAll button, whose tap turns input on, stops the hands and starts the
 * countdown to the end-point event. The hand tweens have no end of their own, so StopHands kills
 * them on that tap, on hiding and before a new show.
 */
#include "game/screens/ui_tutorial.h"

#include <cmath>

#include "engine/anim/tweens.h"
#include "engine/core/scene.h"
#include "game/core/coroutine_helper.h"
#include "game/core/event_system_helper.h"
#include "game/core/go_helper.h"
#include "game/player/ui_input_canvas.h"
#include "game/prefs/pref_controller.h"
#include "game/run/end_point_gameplay.h"
#include "game/ui/ui_controller.h"

namespace ZorvatGameplay {

// A null half is ignored. Left and Right get the same fixed width, two halves spanning 1920 units
// together; None sets no width of its own.
void UITutorial::SetSide(engine::RectTransform* sideRect, SideInput side) {
    if (!sideRect) return;
    switch (side) {
        case SideInput::Right:
            GOHelper::SetStretchRight(sideRect);
            sideRect->SetSizeDelta({kSideWidth, 0});
            break;
        case SideInput::Left:
            GOHelper::SetStretchLeft(sideRect);
            sideRect->SetSizeDelta({kSideWidth, 0});
            break;
        case SideInput::None:
            GOHelper::SetStretch(sideRect);
            break;
    }
}

engine::Tween UITutorial::Move(engine::RectTransform* rect, engine::Vector2 startPosition,
                               engine::Vector2 endPosition, float duration) {
    if (!rect) return {};
    rect->SetAnchoredPosition(startPosition);
    const engine::Ref<engine::RectTransform> target(rect);
    // The hand slows towards the end: going from y 100 to 0 in 2 s, at 1 s the eased share is 1 -
    // 0.5^3 = 0.875 and y is 12.5. The setter goes through a Ref because the endless loop can
    // outlast the rect.
    engine::Tween tween = engine::Tweens::ToVector2([startPosition] { return startPosition; },
                                                    [target](engine::Vector2 p) {
                                                        if (engine::RectTransform* r = target.Get())
                                                            r->SetAnchoredPosition(p);
                                                    },
                                                    endPosition, duration);
    tween.SetEase(engine::Ease::OutCubic).SetLoops(-1, engine::LoopType::Restart);
    return tween;
}

void UITutorial::Initialize() {
    UIBase::Initialize();
    // The tutorial's end point closes the tutorial through the screens.
    EndPointGameplay::ShowUnloadTutorial = [] {
        UISystem::UIController::ShowUI(UISystem::GameUI::UnloadTutorial, true, 99);
    };
    if (engine::Button* hideAll = HideAll.Get()) hideAll->onClick.Add([this] { OnHideAll(); });
    if (TweenSystem::TweenSequence* show = TweenShow.Get()) {
        show->EventFinish = TweenSystem::Event::Forward;
        const engine::Ref<engine::Button> hideAll = HideAll;
        show->OnFinishEvent.Add([hideAll] {
            if (engine::Button* b = hideAll.Get()) b->GetGameObject()->SetActive(true);
        });
        show->ResetToFromValue();
    }
}

void UITutorial::ShowInside() {
    if (engine::GameObject* text = TutorialText.Get()) text->SetActive(false);
    SetInput(false);
    if (auto* fade = TweenSideMove.Get()) fade->ResetToFromValue();
    if (auto* fade = TweenSideDash.Get()) fade->ResetToFromValue();
    if (engine::Button* hideAll = HideAll.Get()) hideAll->GetGameObject()->SetActive(false);
    const bool left = PrefController::LeftControl();
    SetSide(SideMove.Get(), left ? SideInput::Left : SideInput::Right);
    SetSide(SideDash.Get(), left ? SideInput::Right : SideInput::Left);
    // Hands left from an earlier show are killed first; two endless tweens would otherwise write
    // to the same rect.
    StopHands();
    StartHandMove();
    tweenHandDash = Move(HandDash.Get(), {0, 100}, {0, 0}, 2);
    if (engine::GameObject* particle = DashParticle.Get()) {
        // Switching off first restarts the pulse even if it was already active.
        particle->SetActive(false);
        particle->SetActive(true);
    }
}

void UITutorial::HideInside() {
    StopHands();
}

void UITutorial::StartHandMove() {
    // The angle runs a quarter turn every half second at constant speed, for ever.
    handAngle = 0;
    const engine::Ref<engine::RectTransform> hand = HandMove;
    auto place = [hand](float degrees) {
        const float a = degrees * engine::math::kDegToRad;
        if (engine::RectTransform* r = hand.Get())
            r->SetAnchoredPosition({kHandRadius * std::cos(a), kHandRadius * std::sin(a)});
    };
    place(0);
    // Each incremental loop adds 90 degrees to the last end, so the angle runs 0, 90, 180 and on;
    // cosine and sine need no wrap. At radius 45 the hand goes from (45, 0) to (0, 45) in 0.5 s
    // and full circle in 2 s. The setter writes through this, so the tween must be killed before
    // the screen goes.
    tweenHandMove = engine::Tweens::ToFloat([this] { return handAngle; },
                                            [this, place](float degrees) {
                                                handAngle = degrees;
                                                place(degrees);
                                            },
                                            90, kQuarterTurnSeconds);
    tweenHandMove.SetEase(engine::Ease::Linear).SetLoops(-1, engine::LoopType::Incremental);
}

void UITutorial::StopHands() {
    // Each hand stays where it is.
    tweenHandMove.Kill();
    tweenHandDash.Kill();
}

void UITutorial::OnHideAll() {
    // Hidden first so that a second tap cannot start a second countdown.
    if (engine::Button* hideAll = HideAll.Get()) hideAll->GetGameObject()->SetActive(false);
    SetInput(true);
    StopHands();
    if (auto* fade = TweenSideMove.Get()) fade->PlayReverse();
    if (auto* fade = TweenSideDash.Get()) fade->PlayReverse();
    const engine::Ref<engine::GameObject> text = TutorialText;
    // The callback keeps only the text's Ref, and the event goes out even when the text is gone.
    StartRoutine(CoroutineHelper::DelayCoroutine(
        [text] {
            if (engine::GameObject* t = text.Get()) t->SetActive(true);
            EventSystemHelper::EmitEvent(EventSystemHelper::ShowEndPointTutorial);
        },
        kEndPointDelay));
}

void UITutorial::SetInput(bool value) {
    // The tutorial scene's controls; a scene without them has nothing to switch.
    if (auto* controls = engine::SceneManager::FindObjectOfType<UIInputCanvas>()) controls->CanInput(value);
}

}  // namespace ZorvatGameplay
