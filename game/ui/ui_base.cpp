/*
 * Runs the life cycle of a screen: set-up, showing, hiding, click throttling and fitting to the
 * safe area. Initialize must come before the first Show, or ShowFirst is never reached. IsShow
 * makes repeated Show or Hide calls do nothing, and it changes only after the hooks have run, just
 * before the observer is told.
 */
#include "game/ui/ui_base.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/screen.h"
#include "engine/ui/safe_area.h"
#include "game/core/go_helper.h"
#include "game/sound/sound_manager.h"
#include "game/tween/enum_helper.h"

namespace UISystem {

void UIBase::Initialize() {
    IsInitialize = true;
    FirstShowing = true;
}

void UIBase::Show() {
    if (IsShow) return;
    // The show sequence's own flags switch the screen on when it starts.
    if (UsingTweenShow() && TweenShow)
        TweenShow->PlayForward();
    else
        GetGameObject()->SetActive(true);
    // IsShow is still false in these hooks, so a Hide called from one of them returns at once.
    ShowInside();
    if (FirstShowing) {
        FirstShowing = false;
        ShowFirst();
    } else {
        ShowNotFirst();
    }
    IsShow = true;
    if (_showObserver) _showObserver(*this, true);
}

void UIBase::Hide() {
    if (!IsShow) return;
    HideInside();
    // The hide sequence's own flags switch the screen off when it ends.
    if (UsingTweenHide() && TweenHide)
        TweenHide->PlayReverse();
    else
        GetGameObject()->SetActive(false);
    // Cleared as soon as the hide sequence starts, so Show is accepted again while it is still
    // playing.
    IsShow = false;
    if (_showObserver) _showObserver(*this, false);
}

bool UIBase::CanClick() {
    const auto now = static_cast<float>(engine::Time::realtimeSinceStartup());
    // With DelayClick 0.5 and a click accepted at 10.0, one at 10.5 is refused and one at 10.6
    // passes. Refused clicks leave the stored time alone, so rapid tapping does not prolong the
    // wait.
    if (!(now > lastTimeClick + DelayClick)) return false;
    lastTimeClick = now;
    SoundSystem::SoundManager::Play("Button");
    return true;
}

bool UIBase::UsingTweenShow() const {
    return TweenSystem::EnumHelper::HaveOption(UsingTween, UsingTween::Show);
}

bool UIBase::UsingTweenHide() const {
    return TweenSystem::EnumHelper::HaveOption(UsingTween, UsingTween::Hide);
}

void UIBase::Awake() {
    cacheRect = dynamic_cast<engine::RectTransform*>(GetTransform());
}

void UIBase::OnEnable() {
    ZorvatGameplay::GOHelper::SetStretch(cacheRect.Get());
    // Repeated on each enable, so a changed screen size or safe area is picked up the next time.
    ApplySafeArea();
}

void UIBase::ApplySafeArea() {
    if (!UsingSafeArea) return;
    engine::RectTransform* panel = SafePanel.Get();
    if (!panel) {
        engine::Log::Warning("Check SafePanel in " + GetGameObject()->Name());
        return;
    }
    const float w = static_cast<float>(engine::Screen::Width()),
                h = static_cast<float>(engine::Screen::Height());
    if (!(w > 0) || !(h > 0)) return;
    const engine::Rect safe = engine::SafeArea::Get();
    // Pixels become fractions of the screen: on 1000 × 2000, a safe area from (0, 100) to (1000,
    // 1900) gives anchors (0, 0.05) and (1, 0.95).
    const engine::Vector2 anchorMin{safe.min.x / w, safe.min.y / h};
    const engine::Vector2 anchorMax{safe.max.x / w, safe.max.y / h};
    // A value that is not a number fails the test as well.
    if (anchorMin.x >= 0 && anchorMin.y >= 0 && anchorMax.x >= 0 && anchorMax.y >= 0)
        panel->SetAnchors(anchorMin, anchorMax);
}

}  // namespace UISystem
