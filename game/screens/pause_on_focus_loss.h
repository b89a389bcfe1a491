#pragma once

#include "engine/core/component.h"

namespace UISystem {

/// Pauses a run when the window loses the focus or the application goes to the background, as
/// a phone game does: while the run's HUD is the top screen (no pop-up over it), the pause
/// pop-up opens over it and "PauseGameplay" is emitted, as the pause button does.
class PauseOnFocusLoss : public engine::Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;

    /// The pause itself; does nothing unless the HUD is the top screen and shown.
    static void PauseRun();

private:
    int listener_ = -1;
};

}  // namespace UISystem
