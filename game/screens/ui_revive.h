#pragma once

#include "engine/anim/tweens.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "game/ui/pressable_controls.h"
#include "game/ui/ui_base.h"

namespace ZorvatGameplay {

/// The revive offer after the last free revive: Yes trades a rewarded advert watched to the end
/// for a revive at the last checkpoint; No (shown after 3 s, pressed by itself after 5.5 s) ends
/// the run. The time ring shrinks over the 5.5 s.
class UIRevive : public UISystem::UIBase {
public:
    static constexpr float kShowNoButtonSeconds = 3;
    static constexpr float kAutoCloseSeconds = 5.5f;

    engine::Ref<UISystem::ButtonEffect> YesButton;
    engine::Ref<UISystem::ButtonEffect> NoButton;
    engine::Ref<engine::Image> IconTime;

    /// A rewarded advert asked for by Yes is on screen.
    bool WatchingAdvert() const { return watchingAdvert; }

    void Initialize() override;
    void ShowInside() override;
    void HideInside() override;

    void OnYes();
    void OnNo();

private:
    void StopTimers();
    /// Holds or resumes the timers and the ring while an advert covers the game, whose clock
    /// goes on under it.
    void HoldTimers(bool hold);
    void OnAdvertWatched();

    engine::Tween tweenShowNoButton;
    engine::Tween tweenAutoClose;
    engine::Tween tweenIconTime;
    bool watchingAdvert = false;
};

}  // namespace ZorvatGameplay
