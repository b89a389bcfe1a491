/*
 * Decides from a region and a stored answer whether to ask for consent. RequestConsentInfoUpdate
 * picks the effective region and leaves its completion for Tick, which marks the information as
 * updated; until then Status is Unknown and LoadAndShowConsentFormIfRequired reports an error.
 * Once updated, that call opens the form just when Status is Required. Pressing a button sends the
 * choice through Store into answer_ and the file, closes the form and then runs the completion.
 */
#include "engine/services/consent_local.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/services/service_overlay.h"
#include "engine/services/service_ticker.h"
#include "engine/store/file_system.h"

namespace engine {
namespace {

constexpr Color kBackdrop{0.08f, 0.09f, 0.12f, 0.96f};
constexpr Color kTitle{1, 1, 1, 1};
constexpr Color kText{0.82f, 0.85f, 0.92f, 1};
constexpr Color kAcceptFill{0.2f, 0.55f, 0.35f, 1};
constexpr Color kRefuseFill{0.35f, 0.3f, 0.32f, 1};
constexpr const char* kPersonalised = "personalised";
constexpr const char* kRefused = "refused";

// Strips the end only: Store writes a line break after the word, and the constructor compares the
// whole text.
std::string Trimmed(std::string text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
    return text;
}

}  // namespace

LocalConsent::LocalConsent(ConsentRegion region, std::string folder)
    : region_(region), effectiveRegion_(region), folder_(std::move(folder)) {
    if (folder_.empty()) return;
    const auto stored = FileSystem::ReadFile(folder_ + "/" + kFileName);
    // Without stored content answer_ stays unset and no warning is logged; an unknown word gets
    // one.
    if (!stored) return;
    const std::string text = Trimmed(*stored);
    if (text == kPersonalised) {
        answer_ = true;
    } else if (text == kRefused) {
        answer_ = false;
    } else {
        Log::Warning("Consent: the stored answer is not readable; the form asks again");
    }
}

LocalConsent::~LocalConsent() {
    if (!Engine::Current()) return;
    if (ServiceTicker* ticker = ticker_.Get()) ticker->Stop();
    if (ServiceOverlay* form = form_.Get()) form->Close();
}

std::optional<ConsentRegion> LocalConsent::ParseRegion(const std::string& text) {
    std::string lower = text;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower == "eea") return ConsentRegion::EEA;
    if (lower == "other") return ConsentRegion::Other;
    return std::nullopt;
}

bool LocalConsent::Requires() const {
    // Unset counts as not requiring consent, the same as Other.
    return effectiveRegion_ == ConsentRegion::EEA;
}

void LocalConsent::RequestConsentInfoUpdate(const ConsentRequestParameters& parameters,
                                            ConsentCompletion done) {
    // Starts again from the configured region, so a debug region lasts for one request: a request
    // with 1 selects EEA, and the next one without debug settings returns to region_.
    effectiveRegion_ = region_;
    if (parameters.debugSettings) {
        const int debug = parameters.debugSettings->debugRegion;
        // Checked before the cast: values other than 1 and 2, such as 0 or 7, keep region_.
        if (debug == static_cast<int>(ConsentRegion::EEA) || debug == static_cast<int>(ConsentRegion::Other))
            effectiveRegion_ = static_cast<ConsentRegion>(debug);
    }
    // The real service asks a server; the answer comes on a later frame.
    pendingUpdate_ = done ? std::move(done) : [](const std::optional<ConsentError>&) {};
    if (!ticker_ && Engine::Current())
        ticker_ = ServiceTicker::Create("[Local Consent]", [this](double) { Tick(); });
}

void LocalConsent::Tick() {
    if (!pendingUpdate_) return;
    updated_ = true;
    // Cleared before the call, so a completion that requests another update does not lose its new
    // pendingUpdate_.
    auto done = std::move(pendingUpdate_);
    pendingUpdate_ = nullptr;
    done(std::nullopt);
}

ConsentStatus LocalConsent::Status() const {
    if (!updated_) return ConsentStatus::Unknown;
    if (!Requires()) return ConsentStatus::NotRequired;
    // Tests whether an answer exists, not which one: a refusal is Obtained too, so the player is
    // not asked again.
    return answer_ ? ConsentStatus::Obtained : ConsentStatus::Required;
}

PrivacyOptionsRequirement LocalConsent::PrivacyOptionsRequirementStatus() const {
    // Follows the effective region alone, so it gives a definite result even before the first
    // update.
    return Requires() ? PrivacyOptionsRequirement::Required : PrivacyOptionsRequirement::NotRequired;
}

void LocalConsent::LoadAndShowConsentFormIfRequired(ConsentCompletion done) {
    if (!updated_) {
        if (done) done(ConsentError{1, "The consent information has not been updated"});
        return;
    }
    if (Status() != ConsentStatus::Required) {
        if (done) done(std::nullopt);
        return;
    }
    OpenForm(std::move(done));
}

void LocalConsent::ShowPrivacyOptionsForm(ConsentCompletion done) {
    // There is no check of region or status here: the choices open even where consent is not
    // required.
    OpenForm(std::move(done));
}

ServiceOverlay* LocalConsent::Form() const {
    return form_.Get();
}

void LocalConsent::OpenForm(ConsentCompletion done) {
    if (!Engine::Current()) {
        if (done) done(ConsentError{2, "The consent form cannot be shown"});
        return;
    }
    if (ServiceOverlay* open = form_.Get()) open->Close();
    ++formsShown_;
    ServiceOverlay* form = ServiceOverlay::Open("[Consent Form]", kBackdrop);
    form->AddButton({0.34f, 0.3f}, {410, 98}, "Consent", kAcceptFill);
    form->AddButton({0.66f, 0.3f}, {410, 98}, "Do not consent", kRefuseFill);
    form->AddText({0.5f, 0.7f}, 86, kTitle, "Your privacy");
    form->AddText({0.5f, 0.53f}, 39, kText,
                  "Zorvat and its advertising partners would like to use data\n"
                  "about this device to show adverts that suit you.\n"
                  "You can change your choice at any time in the settings.");
    form->SetFocus(kAcceptButton);
    form->onPress = [this, done = std::move(done)](int button) {
        // Any button other than accept is stored as a refusal.
        Store(button == kAcceptButton);
        if (ServiceOverlay* open = form_.Get()) open->Close();
        // Cleared before done runs, so done finds no form open, and a form it opens itself stays
        // in form_.
        form_ = nullptr;
        if (done) done(std::nullopt);
    };
    form_ = form;
}

void LocalConsent::Store(bool personalised) {
    // Memory comes first: if writing the file fails below, the answer still holds for this object.
    answer_ = personalised;
    Log::Info(personalised ? "Consent: personalised adverts allowed"
                           : "Consent: personalised adverts refused");
    if (folder_.empty()) return;
    // Written beside and renamed over, so a crash leaves the old answer or the new one.
    const std::string path = folder_ + "/" + kFileName;
    const std::string temp = path + ".tmp";
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << (personalised ? kPersonalised : kRefused) << '\n';
        // Flushed here so that a failed open or write shows before the rename, and the old file
        // stays as it was.
        if (!out.flush()) {
            Log::Error("Consent: cannot store the answer in " + path);
            return;
        }
    }
    std::filesystem::rename(temp, path, ec);
    if (ec) Log::Error("Consent: cannot store the answer in " + path + ": " + ec.message());
}

}  // namespace engine
