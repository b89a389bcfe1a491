#pragma once

#include "engine/anim/tween.h"
#include "engine/core/object.h"
#include "engine/ui/graphic.h"
#include "game/ui/pressable_controls.h"
#include "game/ui/scroll_infinite_lists.h"
#include "game/ui/ui_base.h"

namespace UISystem {

class UIModePractice;

/// The level selection (screen Mode): the carousel of modes, each with its carousel of songs.
/// The focused mode and song are the current season and song of the preferences, the focused
/// song's preview plays, and Play starts a run of it.
class UIMode : public UIBase {
public:
    engine::Ref<UIModeScrollMode> ScrollMode;
    /// The headphone hint and the Play button's group, faded out while the modes are dragged.
    engine::Ref<engine::CanvasGroup> HeadPhoneC;
    engine::Ref<engine::CanvasGroup> PlayC;
    engine::Ref<ButtonEffect> BackButton;
    engine::Ref<ButtonEffect> PlayButton;
    /// The running fade of the two groups.
    engine::Sequence ShowHideIdleGroup;
    /// The practice switch and its list of checkpoints.
    engine::Ref<UIModePractice> Practice;

    static constexpr float kFadeOutSeconds = 0.15f;
    static constexpr float kFadeInSeconds = 0.25f;
    static constexpr float kShowCountSeconds = 0.25f;

    void Initialize() override;
    void ShowInside() override;
    void HideInside() override;
    /// Back to the home screen.
    void OnBackPressed() override;
    void OnDestroy() override;

private:
    void OnStartScroll();
    void OnEndScroll();
    void OnBack();
    void OnPlay();
    /// Fades both groups (the Play group only when `withPlay`) to `alpha`; each takes input again
    /// only when it ends opaque.
    void FadeGroups(float alpha, float duration, bool withPlay);
    void SelectFocused();
};

}  // namespace UISystem
