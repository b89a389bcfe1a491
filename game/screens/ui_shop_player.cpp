/*
 * Keeps one hat and one wing object of the preview avatar switched on; browsing also plays a
 * burst, while restoring the saved pair does not.
 */
#include "game/screens/ui_shop_player.h"

#include "game/prefs/pref_controller.h"

namespace ZorvatGameplay {
namespace {

// Switches off every object but the one at index, so an index outside the list, such as the -1
// from Initialize, hides them all.
void ShowOnly(const std::vector<engine::Ref<engine::GameObject>>& objects, int index) {
    for (std::size_t i = 0; i < objects.size(); ++i)
        if (engine::GameObject* o = objects[i].Get()) o->SetActive(static_cast<int>(i) == index);
}

}  // namespace

void UIShopPlayer::Initialize() {
    ShowOnly(Hats, -1);
    ShowOnly(Wings, -1);
}

void UIShopPlayer::ShowHeadSelect(HeadID id) {
    ShowOnly(Hats, static_cast<int>(id));
    PlayEffect();
}

void UIShopPlayer::ShowWingSelect(WingID id) {
    ShowOnly(Wings, static_cast<int>(id));
    PlayEffect();
}

void UIShopPlayer::ShowSelectedExternal() {
    ShowOnly(Hats, static_cast<int>(PrefController::SelectedHeadID()));
    ShowOnly(Wings, static_cast<int>(PrefController::SelectedWingID()));
}

void UIShopPlayer::PlayEffect() {
    if (TweenSystem::TweenSequence* effect = Effect.Get()) effect->PlayForward();
}

}  // namespace ZorvatGameplay
