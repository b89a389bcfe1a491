#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"
#include "game/tween/tween_sequence.h"
#include "game/ui/game_ui.h"

namespace UISystem {

/// A full-screen or pop-up view of the game, made once by the screen controller from its
/// template. It comes into view by being switched on or by playing its show sequence, and leaves
/// by being switched off or by playing its hide sequence backwards. The first five fields and the
/// two sequences are template values.
class UIBase : public engine::Behaviour {
public:
    UISystem::UILayer UILayer = UILayer::Bottom;
    bool UsingSafeArea = false;
    /// The child fitted into the device's safe area.
    engine::Ref<engine::RectTransform> SafePanel;
    /// Seconds of real time between two accepted clicks.
    float DelayClick = 0;
    UISystem::UsingTween UsingTween = UsingTween::None;
    engine::Ref<TweenSystem::TweenSequence> TweenShow;  // played forwards to show
    engine::Ref<TweenSystem::TweenSequence> TweenHide;  // played backwards to hide

    std::string UIID;  // the screen's name, set by the controller
    bool IsShow = false;
    bool IsInitialize = false;
    bool FirstShowing = false;

    /// One-time set-up after creation; the base marks the screen initialised and its next show
    /// as the first. Screens wire their buttons and listeners here.
    virtual void Initialize();
    /// Every show, after the screen was switched on or its show sequence started.
    virtual void ShowInside() {}
    /// After ShowInside, on the first show only.
    virtual void ShowFirst() {}
    /// After ShowInside, on every later show.
    virtual void ShowNotFirst() {}
    /// Every hide, before the screen is switched off or its hide sequence starts.
    virtual void HideInside() {}
    /// The back key while this screen is on top of the stack.
    virtual void OnBackPressed() {}

    void Show();
    void Hide();
    /// Sees every screen that comes into view or leaves it, after the step; for tools that
    /// record a session. One at a time; nullptr removes it.
    using ShowObserver = void (*)(const UIBase& screen, bool shown);
    static void SetShowObserver(ShowObserver observer) { _showObserver = observer; }
    /// The click throttle every button handler asks before it acts: true (with the click sound)
    /// when more than DelayClick seconds of real time passed since the last accepted click.
    bool CanClick();
    bool UsingTweenShow() const;
    bool UsingTweenHide() const;

    void Awake() override;
    void OnEnable() override;

protected:
    UIBase() = default;
    UIBase(const UIBase&) = default;

    float lastTimeClick = 0;
    engine::Ref<engine::RectTransform> cacheRect;

private:
    void ApplySafeArea();
    static inline ShowObserver _showObserver = nullptr;
};

}  // namespace UISystem
