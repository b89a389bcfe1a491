#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/screens/ui_shop_player.h"
#include "game/screens/ui_shop_scroll.h"
#include "game/tween/tween_transform.h"
#include "game/ui/pressable_controls.h"
#include "game/ui/ui_base.h"

namespace ZorvatGameplay {

/// The shop (screen Shop): a page of heads and a page of wings, each an endless carousel over a
/// preview avatar. An unlocked item is equipped with Use; a locked one counts finished rewarded
/// adverts towards its unlock, and the wheel trades one advert for a random locked item of the
/// page. When every item of the page is unlocked the wheel is shown disabled.
class UIShop : public UISystem::UIBase {
public:
    /// Decorative backgrounds; one, chosen at random, is shown at a time.
    std::vector<engine::Ref<engine::GameObject>> Backgrounds;
    engine::Ref<UIShopScrollHead> HeadScroll;
    engine::Ref<UIShopScrollWing> WingScroll;
    /// Holds both pages side by side.
    engine::Ref<engine::RectTransform> ContentItems;
    /// Slides ContentItems between the pages.
    engine::Ref<TweenSystem::TweenPosition> TweenContentItems;
    engine::Ref<engine::Text> TextUse;
    engine::Ref<engine::Text> TextAdsUnlock;
    engine::Vector2 AnchorPositionHead;
    engine::Vector2 AnchorPositionWing;
    /// Seconds of unscaled time between two accepted wheel clicks.
    float DelayWheel = 1;
    engine::Ref<UISystem::ToggleEffect> HatToggle;
    engine::Ref<UISystem::ToggleEffect> WingToggle;
    engine::Ref<UISystem::ButtonEffect> BackButton;
    engine::Ref<UISystem::ButtonEffect> UseButton;
    engine::Ref<UISystem::ButtonEffect> AdsUnlockButton;
    engine::Ref<UISystem::ButtonEffect> AdsWheelButton;
    engine::Ref<UIShopPlayer> PlayerDemo;

    /// The label of a locked item's unlock button: adverts watched, adverts needed.
    static constexpr const char* kWatchFormat = "Watch {0}/{1}";
    static std::string WatchText(int watched, int total);

    /// The wheel's click throttle: true (with the click sound) when more than DelayWheel seconds
    /// of unscaled time passed since the last accepted wheel click.
    bool CanClickWheel();
    /// The head page is the current page.
    bool IsInHeadPage() const { return isInHeadPage; }

    void Initialize() override;
    void ShowInside() override;
    void OnBackPressed() override;

    // Handlers of the controls.
    void OnHeadFocused(int index);
    void OnWingFocused(int index);
    void OnHatToggle(bool on);
    void OnWingToggle(bool on);
    void OnUse();
    void OnAdsUnlock();
    void OnAdsWheel();
    void OnBack();

private:
    template <class Element>
    void ApplyItemState(const Element* element, bool isSelected);
    void ApplyFocusedState();
    void RefreshWheel();
    bool PageHasLocked() const;
    void OnUnlockWatched();
    void OnWheelWatched();
    void SlideTo(engine::Vector2 position);

    float lastAdsClick = -1e9f;
    bool isInHeadPage = true;
};

}  // namespace ZorvatGameplay
