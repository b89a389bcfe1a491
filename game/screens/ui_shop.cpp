/*
 * Runs a two-page shop screen in which focusing an item previews it and a press of Use writes it
 * to the preferences. Initialize hooks up the controls and builds both carousels, and ShowInside
 * moves them to the saved choices. Focus changes and page toggles redraw the buttons through
 * ApplyItemState, with isInHeadPage naming the current page. Advert rewards arrive later through
 * callbacks, which read the page and its items when they run, not when the button was pressed.
 */
#include "game/screens/ui_shop.h"

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "game/ads/ads_bridge.h"
#include "game/ads/corvane_bridge.h"
#include "game/ads/statistics_events.h"
#include "game/core/random_helper.h"
#include "game/prefs/pref_controller.h"
#include "game/sound/sound_manager.h"
#include "game/ui/ui_controller.h"

namespace ZorvatGameplay {
namespace {

void SetShown(engine::Component* component, bool shown) {
    if (component) component->GetGameObject()->SetActive(shown);
}

std::string Fill(std::string format, std::string_view slot, int value) {
    if (const auto at = format.find(slot); at != std::string::npos)
        format.replace(at, slot.size(), std::to_string(value));
    return format;
}

// The locked elements of a carousel, in carousel order.
template <class Scroll>
auto LockedElements(const Scroll& scroll) {
    // An element without a record reports itself as not unlocked, so the Data test is what keeps
    // it out of the list. OnWheelWatched relies on this when it dereferences Data.
    std::vector<int> locked;
    const int count = scroll.ElementCount();
    for (int i = 0; i < count; ++i)
        if (const auto* e = scroll.At(i); e && e->Data && !e->Unlocked()) locked.push_back(i);
    return locked;
}

}  // namespace

std::string UIShop::WatchText(int watched, int total) {
    return Fill(Fill(kWatchFormat, "{0}", watched), "{1}", total);
}

bool UIShop::CanClickWheel() {
    const float now = engine::Time::unscaledTime();
    // A refused click leaves lastAdsClick alone, so repeated taps do not lengthen the wait. With
    // DelayWheel 1 and a click accepted at 10 s, one at 11 s is still refused and one at 11.5 s
    // passes.
    if (!(now > lastAdsClick + DelayWheel)) return false;
    lastAdsClick = now;
    SoundSystem::SoundManager::Play("Button");
    return true;
}

void UIShop::Initialize() {
    UIBase::Initialize();
    for (const auto& background : Backgrounds)
        if (background) background->SetActive(false);
    // The shop's reports come before the carousels' own marker reactions.
    if (UIShopScrollHead* heads = HeadScroll.Get()) {
        // Until Build has bound the elements, At finds nothing and the handler returns, so a
        // report raised during the list's own set-up has no effect.
        heads->OnFocusedChanged.Add([this](int now, int) { OnHeadFocused(now); });
        heads->Build();
    }
    if (UIShopScrollWing* wings = WingScroll.Get()) {
        wings->OnFocusedChanged.Add([this](int now, int) { OnWingFocused(now); });
        wings->Build();
    }
    if (UIShopPlayer* preview = PlayerDemo.Get()) preview->Initialize();
    if (auto* b = BackButton.Get()) b->onClick.Add([this] { OnBack(); });
    if (auto* b = UseButton.Get()) b->onClick.Add([this] { OnUse(); });
    if (auto* b = AdsUnlockButton.Get()) b->onClick.Add([this] { OnAdsUnlock(); });
    if (auto* b = AdsWheelButton.Get()) b->onClick.Add([this] { OnAdsWheel(); });
    if (auto* t = HatToggle.Get()) t->onValueChanged.Add([this](bool on) { OnHatToggle(on); });
    if (auto* t = WingToggle.Get()) t->onValueChanged.Add([this](bool on) { OnWingToggle(on); });
    isInHeadPage = true;
    if (TweenSystem::TweenSequence* show = TweenShow.Get()) show->ResetToFromValue();
}

void UIShop::ShowInside() {
    for (const auto& background : Backgrounds)
        if (background) background->SetActive(false);
    if (!Backgrounds.empty()) {
        // The pick is used as an index as it stands, so Range has to leave out its upper bound:
        // three backgrounds give 0 to 2.
        const int pick = RandomHelper::Menus().Range(0, static_cast<int>(Backgrounds.size()));
        if (auto* background = Backgrounds[static_cast<std::size_t>(pick)].Get()) background->SetActive(true);
    }
    if (UIShopPlayer* preview = PlayerDemo.Get()) preview->ShowSelectedExternal();
    if (UIShopScrollHead* heads = HeadScroll.Get())
        heads->Snap(static_cast<int>(PrefController::SelectedHeadID()));
    if (UIShopScrollWing* wings = WingScroll.Get())
        wings->Snap(static_cast<int>(PrefController::SelectedWingID()));
    // The reports above end on the wing list; the buttons show the current page's focus.
    ApplyFocusedState();
}

void UIShop::OnBackPressed() {
    UISystem::UIController::HideUI(true);
}

// Changes the preview and the buttons but not the saved choice, and does so whichever page is
// open.
void UIShop::OnHeadFocused(int index) {
    const UIShopHead* element = HeadScroll ? HeadScroll->At(index) : nullptr;
    if (!element) return;
    if (UIShopPlayer* preview = PlayerDemo.Get()) preview->ShowHeadSelect(element->ID);
    ApplyItemState(element, element->ID == PrefController::SelectedHeadID());
}

void UIShop::OnWingFocused(int index) {
    const UIShopWing* element = WingScroll ? WingScroll->At(index) : nullptr;
    if (!element) return;
    if (UIShopPlayer* preview = PlayerDemo.Get()) preview->ShowWingSelect(element->ID);
    ApplyItemState(element, element->ID == PrefController::SelectedWingID());
}

// Callers pass a non-null element. isSelected matters only for an unlocked item: the equipped one
// shows a disabled button reading "Used", another shows an active one reading "Use". A locked item
// shows its advert count instead.
template <class Element>
void UIShop::ApplyItemState(const Element* element, bool isSelected) {
    if (element->Unlocked()) {
        SetShown(AdsUnlockButton.Get(), false);
        SetShown(UseButton.Get(), true);
        if (auto* use = UseButton.Get()) use->SetInteractable(!isSelected);
        if (auto* text = TextUse.Get()) text->SetText(isSelected ? "Used" : "Use");
    } else {
        SetShown(AdsUnlockButton.Get(), true);
        SetShown(UseButton.Get(), false);
        if (auto* text = TextAdsUnlock.Get())
            text->SetText(WatchText(element->CountToUnlock(), element->TotalCountToUnlock()));
    }
    RefreshWheel();
}

// Reads isInHeadPage, so a toggle handler must set the flag first. With no focused element the
// buttons keep their last state.
void UIShop::ApplyFocusedState() {
    if (isInHeadPage) {
        if (const UIShopHead* e = HeadScroll ? HeadScroll->Focused() : nullptr)
            ApplyItemState(e, e->ID == PrefController::SelectedHeadID());
    } else if (const UIShopWing* e = WingScroll ? WingScroll->Focused() : nullptr) {
        ApplyItemState(e, e->ID == PrefController::SelectedWingID());
    }
}

bool UIShop::PageHasLocked() const {
    if (isInHeadPage) return HeadScroll && !LockedElements(*HeadScroll).empty();
    return WingScroll && !LockedElements(*WingScroll).empty();
}

void UIShop::RefreshWheel() {
    // With nothing left to win on the page, the wheel stays in view but cannot be pressed.
    if (auto* wheel = AdsWheelButton.Get()) wheel->SetInteractable(PageHasLocked());
}

void UIShop::SlideTo(engine::Vector2 position) {
    TweenSystem::TweenPosition* slide = TweenContentItems.Get();
    const engine::RectTransform* content = ContentItems.Get();
    if (!slide || !content) return;
    // Starting from the content's present place lets a toggle made during a slide carry on from
    // there instead of jumping back to a page position.
    const engine::Vector2 from = content->AnchoredPosition();
    slide->FromValue = {from.x, from.y, 0};
    slide->ToValue = {position.x, position.y, 0};
    slide->PlayForward();
}

void UIShop::OnHatToggle(bool on) {
    // The toggle being switched off is ignored; otherwise it would play the click and slide to the
    // page being left.
    if (!on) return;
    SoundSystem::SoundManager::Play("Button");
    SlideTo(AnchorPositionHead);
    isInHeadPage = true;
    ApplyFocusedState();
}

void UIShop::OnWingToggle(bool on) {
    if (!on) return;
    SoundSystem::SoundManager::Play("Button");
    SlideTo(AnchorPositionWing);
    isInHeadPage = false;
    ApplyFocusedState();
}

void UIShop::OnUse() {
    if (!CanClick()) return;
    if (isInHeadPage) {
        if (const UIShopHead* e = HeadScroll ? HeadScroll->Focused() : nullptr)
            PrefController::SelectedHeadID(e->ID);
    } else if (const UIShopWing* e = WingScroll ? WingScroll->Focused() : nullptr) {
        PrefController::SelectedWingID(e->ID);
    }
    // Equipping moves no focus, so no focus report will redraw the button; it is done here.
    if (auto* use = UseButton.Get()) use->SetInteractable(false);
    if (auto* text = TextUse.Get()) text->SetText("Used");
}

void UIShop::OnAdsUnlock() {
    if (!CanClick()) return;
    // The advert finishes later, so the callback holds a Ref and does nothing if the shop is gone
    // by then.
    const engine::Ref<UIShop> self(this);
    AdsBridge::ShowRewardAds([self] {
        if (UIShop* shop = self.Get()) shop->OnUnlockWatched();
    });
}

void UIShop::OnUnlockWatched() {
    auto count = [this](auto* element) {
        if (!element) return;
        // The advert is counted before the lock is read, so the one that completes the item turns
        // the unlock button into Use at once.
        element->SetAdsPlus();
        if (!element->Unlocked()) {
            if (auto* text = TextAdsUnlock.Get())
                text->SetText(WatchText(element->CountToUnlock(), element->TotalCountToUnlock()));
        } else {
            SetShown(AdsUnlockButton.Get(), false);
            if (auto* text = TextUse.Get()) text->SetText("Use");
            if (auto* use = UseButton.Get()) use->SetInteractable(true);
            SetShown(UseButton.Get(), true);
        }
    };
    if (isInHeadPage)
        count(HeadScroll ? HeadScroll->Focused() : nullptr);
    else
        count(WingScroll ? WingScroll->Focused() : nullptr);
    // Unlocking the page's last locked item has to disable the wheel too.
    RefreshWheel();
    CorvaneBridge::LogEvent(StatisticsEvents::RewardUnlockItems);
}

void UIShop::OnAdsWheel() {
    if (!CanClickWheel()) return;
    const engine::Ref<UIShop> self(this);
    AdsBridge::ShowRewardAds([self] {
        if (UIShop* shop = self.Get()) shop->OnWheelWatched();
    });
}

void UIShop::OnWheelWatched() {
    auto spin = [](auto* scroll) {
        if (!scroll) return false;
        const std::vector<int> locked = LockedElements(*scroll);
        if (locked.empty()) return false;
        // Range picks a place in the locked list, not a carousel index: with elements 2, 5 and 7
        // locked, a pick of 1 wins element 5.
        const int won =
            locked[static_cast<std::size_t>(RandomHelper::Menus().Range(0, static_cast<int>(locked.size())))];
        scroll->SnapWheel(won);
        scroll->At(won)->Data->SetUnlocked();
        return true;
    };
    // A page with nothing left to win (the wheel is disabled then) spends no reward.
    const bool won = isInHeadPage ? spin(HeadScroll.Get()) : spin(WingScroll.Get());
    RefreshWheel();
    if (won) CorvaneBridge::LogEvent(StatisticsEvents::RewardWheel);
}

// Closes the screen as OnBackPressed does, but behind the CanClick gate.
void UIShop::OnBack() {
    if (!CanClick()) return;
    UISystem::UIController::HideUI(true);
}

}  // namespace ZorvatGameplay
