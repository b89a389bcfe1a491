/*
 * Shows the notice until it has been closed once. ShowAtFirstLaunch checks the stored flag and
 * waits for the screen controller, and both buttons and the back key end in Close. The flag is
 * written there and not at opening, so a game quit with the notice still open shows it again at
 * the next launch.
 */
#include "game/screens/ui_notice.h"

#include "engine/core/scene.h"
#include "game/core/coroutine_helper.h"
#include "game/prefs/accessibility_pref.h"
#include "game/ui/ui_controller.h"

namespace ZorvatGameplay {

using UISystem::GameUI;
using UISystem::UIController;

void UINotice::ShowAtFirstLaunch() {
    if (AccessibilityPref::NoticeShown()) return;
    // The boot may hand over before the screen controller has made its screens.
    CoroutineHelper::StartCoroutine("Photosensitivity Notice",
                                    CoroutineHelper::WaitCoroutine(
                                        [] {
                                            // Looked up inside the condition, since the controller
                                            // may not exist when the wait begins.
                                            const auto* c =
                                                engine::SceneManager::FindObjectOfType<UIController>();
                                            return c && c->Initialized;
                                        },
                                        [] { UIController::ShowUI(GameUI::Notice, false, 99); }));
}

void UINotice::Initialize() {
    UIBase::Initialize();
    if (UISystem::ButtonEffect* ok = OkButton.Get())
        ok->onClick.Add([this] {
            if (CanClick()) Close(false);
        });
    if (UISystem::ButtonEffect* panel = AccessibilityButton.Get())
        panel->onClick.Add([this] {
            if (CanClick()) Close(true);
        });
}

void UINotice::OnBackPressed() {
    Close(false);
}

// The flag is stored first, whichever way leads out, and the notice is hidden before the panel is
// shown.
void UINotice::Close(bool toPanel) {
    AccessibilityPref::NoticeShown(true);
    UIController::HideUI(true);
    if (toPanel) UIController::ShowUI(GameUI::Accessibility, false, 99);
}

}  // namespace ZorvatGameplay
