#pragma once

#include <optional>
#include <string>

#include "engine/core/object.h"
#include "engine/services/consent.h"

namespace engine {

class ServiceOverlay;
class ServiceTicker;

/// The consent service's stand-in. The configured region decides whether consent is required
/// (a debug region of the request overrides it); where it is, a full-screen form asks once and
/// the answer is kept in `consent.txt` in the given folder, so later launches do not ask again.
class LocalConsent final : public ConsentService {
public:
    static constexpr const char* kFileName = "consent.txt";
    /// Buttons of the form.
    static constexpr int kAcceptButton = 0, kRefuseButton = 1;

    /// `folder` keeps the answer; empty: the answer lives in memory only.
    LocalConsent(ConsentRegion region, std::string folder);
    ~LocalConsent() override;

    void RequestConsentInfoUpdate(const ConsentRequestParameters& parameters,
                                  ConsentCompletion done) override;
    ConsentStatus Status() const override;
    PrivacyOptionsRequirement PrivacyOptionsRequirementStatus() const override;
    void LoadAndShowConsentFormIfRequired(ConsentCompletion done) override;
    void ShowPrivacyOptionsForm(ConsentCompletion done) override;
    std::optional<bool> Answer() const override { return answer_; }

    /// The form on screen, or nullptr.
    ServiceOverlay* Form() const;
    /// Times the form has been shown.
    int FormsShown() const { return formsShown_; }
    /// Parses "eea" or "other" (any case); none for anything else.
    static std::optional<ConsentRegion> ParseRegion(const std::string& text);

private:
    bool Requires() const;
    void OpenForm(ConsentCompletion done);
    void Store(bool personalised);
    void Tick();

    ConsentRegion region_;
    ConsentRegion effectiveRegion_;
    std::string folder_;
    std::optional<bool> answer_;
    bool updated_ = false;
    ConsentCompletion pendingUpdate_;
    int formsShown_ = 0;
    Ref<ServiceTicker> ticker_;
    Ref<ServiceOverlay> form_;
};

}  // namespace engine
