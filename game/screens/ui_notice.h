#pragma once

#include "engine/core/object.h"
#include "game/ui/pressable_controls.h"
#include "game/ui/ui_base.h"

namespace ZorvatGameplay {

/// The photosensitivity notice, shown once at the first launch before any run can flash: OK
/// closes it, and a shortcut opens the accessibility panel. Either way it is not shown again.
class UINotice : public UISystem::UIBase {
public:
    engine::Ref<UISystem::ButtonEffect> OkButton;
    engine::Ref<UISystem::ButtonEffect> AccessibilityButton;

    /// Opens the notice, once the screen controller is ready, when it has never been shown.
    static void ShowAtFirstLaunch();

    void Initialize() override;
    void OnBackPressed() override;

private:
    void Close(bool toPanel);
};

}  // namespace ZorvatGameplay
