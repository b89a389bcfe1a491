#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// Where the consent service places the player; the values are its debug region numbers.
enum class ConsentRegion {
    Unset = 0,  // the device's own region
    EEA = 1,    // consent is required
    Other = 2,  // consent is not required
};

/// Debug settings of a consent information update: a region that stands in for the device's.
struct ConsentDebugSettings {
    int debugRegion = 0;
    std::vector<std::string> testDeviceIds;
};

/// What a consent information update asks for.
struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
    std::optional<ConsentDebugSettings> debugSettings;
};

/// A failure the consent service reports.
struct ConsentError {
    int code = 0;
    std::string message;
};

/// Receives the outcome of a consent operation: an error, or none.
using ConsentCompletion = std::function<void(const std::optional<ConsentError>&)>;

/// The player's consent state.
enum class ConsentStatus { Unknown, Required, NotRequired, Obtained };
/// Whether the game must offer a way to change the answer (privacy options).
enum class PrivacyOptionsRequirement { Unknown, Required, NotRequired };

/// The consent service: asks the player for advertising consent where the law requires it,
/// keeps the answer, and offers the choices again as privacy options.
class ConsentService {
public:
    virtual ~ConsentService() = default;

    /// The installed service; a LocalConsent with its defaults until one is installed.
    static ConsentService& Current();
    static void Install(std::unique_ptr<ConsentService> service);

    /// Learns whether consent is needed; `done` runs on a later frame.
    virtual void RequestConsentInfoUpdate(const ConsentRequestParameters& parameters,
                                          ConsentCompletion done) = 0;
    virtual ConsentStatus Status() const = 0;
    virtual PrivacyOptionsRequirement PrivacyOptionsRequirementStatus() const = 0;
    /// Shows the consent form when consent is required and not yet given; `done` runs once it
    /// is answered, or at once when no form is needed.
    virtual void LoadAndShowConsentFormIfRequired(ConsentCompletion done) = 0;
    /// Shows the consent choices again; `done` runs once they are answered.
    virtual void ShowPrivacyOptionsForm(ConsentCompletion done) = 0;
    /// The stored answer: personalised adverts allowed (true), refused (false), or none yet.
    virtual std::optional<bool> Answer() const = 0;
};

}  // namespace engine
