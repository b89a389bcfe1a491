#pragma once

#include <optional>

#include "engine/core/component.h"
#include "engine/services/consent.h"

namespace ZorvatGameplay {

/// The consent step before the advertising SDK starts: updates the consent information, shows
/// the consent form where it is required, then starts the adverts (also after an error).
class GDPRScript : public engine::Behaviour {
public:
    /// Sends the consent information update (with the debug settings when `test`) and reads
    /// whether privacy options must be offered.
    void CallGDPR();
    /// Completion of the update: shows the form if required, then starts the adverts.
    void OnConsentInfoUpdated(const std::optional<engine::ConsentError>& error);
    /// Marks the step done and starts the advertising SDK.
    void InitADS();

    /// The consent step has finished and the SDK was started.
    bool ShowGDPRPopupDone() const { return showGDPRPopupDone; }
    /// Send the consent service's debug settings (a debug region and the test devices).
    bool test = false;

    /// The debug region sent when `test` is set.
    static constexpr int kDebugRegion = 1;

private:
    void InitADSNextFrame();
    bool showGDPRPopupDone = false;
};

}  // namespace ZorvatGameplay
