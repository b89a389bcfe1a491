/*
 * Runs the consent step and then starts the adverts. CallGDPR sends the information update, its
 * completion shows the form where needed, and each path through the completions ends in
 * InitADSNextFrame, which calls InitADS after a short wait. Errors are logged and do not stop the
 * chain.
 */
#include "game/ads/gdpr_script.h"

#include <sstream>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "game/ads/ads_bridge.h"
#include "game/ads/corvane_bridge.h"
#include "zorvat/build_settings.h"

namespace ZorvatGameplay {
namespace {

// Splits the comma-separated setting and drops empty entries, so "a,,b" gives "a" and "b". Spaces
// are kept as part of an identifier.
std::vector<std::string> TestDeviceIds() {
    std::vector<std::string> ids;
    std::stringstream list(zorvat::settings::kCONSENT_TEST_DEVICES);
    for (std::string id; std::getline(list, id, ',');)
        if (!id.empty()) ids.push_back(id);
    return ids;
}

// Holds a reference by value and checks it after the wait, so a script destroyed meanwhile starts
// nothing.
engine::Routine InitAdsAfter(engine::Ref<GDPRScript> script, float seconds) {
    co_await engine::WaitSeconds(seconds);
    if (GDPRScript* s = script.Get()) s->InitADS();
}

}  // namespace

void GDPRScript::CallGDPR() {
    engine::ConsentRequestParameters parameters;
    parameters.tagForUnderAgeOfConsent = false;
    if (test) parameters.debugSettings = engine::ConsentDebugSettings{kDebugRegion, TestDeviceIds()};
    engine::ConsentService& consent = engine::ConsentService::Current();
    const engine::Ref<GDPRScript> self(this);
    consent.RequestConsentInfoUpdate(parameters, [self](const std::optional<engine::ConsentError>& error) {
        if (GDPRScript* s = self.Get()) s->OnConsentInfoUpdated(error);
    });
    const bool required =
        consent.PrivacyOptionsRequirementStatus() == engine::PrivacyOptionsRequirement::Required;
    engine::Log::Info(required ? "GDPR require" : "Not GDPR require");
    if (CorvaneBridge* bridge = CorvaneBridge::Instance()) bridge->PORS = required;
}

void GDPRScript::OnConsentInfoUpdated(const std::optional<engine::ConsentError>& error) {
    if (error) {
        engine::Log::Error("Consent information: " + error->message);
        // Without the update there is no form to ask for, so the start is scheduled here and the
        // form request is skipped.
        InitADSNextFrame();
        return;
    }
    const engine::Ref<GDPRScript> self(this);
    engine::ConsentService::Current().LoadAndShowConsentFormIfRequired(
        [self](const std::optional<engine::ConsentError>& formError) {
            GDPRScript* s = self.Get();
            if (!s) return;
            // Scheduled before the error is looked at: a failed form starts the adverts just as a
            // completed one does.
            s->InitADSNextFrame();
            if (formError) engine::Log::Error("Consent form: " + formError->message);
        });
}

void GDPRScript::InitADSNextFrame() {
    // The wait is the length of the current frame, taken from deltaTime, and not a fixed time.
    StartRoutine(InitAdsAfter(engine::Ref<GDPRScript>(this), engine::Time::deltaTime()));
}

void GDPRScript::InitADS() {
    showGDPRPopupDone = true;
    AdsBridge::InitAds();
}

}  // namespace ZorvatGameplay
