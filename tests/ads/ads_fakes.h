/*
 * Stands in for the advertising, analytics and consent services, so that tests decide when an
 * answer arrives and can read what the game sent. The advertising fake stores callbacks and stays
 * silent until the test calls one of its sending methods, while the consent fake answers inside
 * the call itself. Nothing here uses threads or timers, so a callback has finished when the
 * sending method returns. InstalledFakes hands the advertising and analytics fakes to the engine
 * and keeps plain pointers for the test; consent fakes are installed by the tests that need them.
 */
#pragma once

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/time.h"
#include "engine/services/advertising.h"
#include "engine/services/analytics.h"
#include "engine/services/consent.h"

namespace zorvat::testing {

/// An advertising SDK that the test drives: it records what the game asks for and sends the
/// notifications the test chooses.
class FakeAdvertising final : public engine::AdvertisingSdk {
public:
    void SetSdkKey(const std::string& key) override { sdkKey = key; }
    // Only stores the callback. Start-up stays open until the test calls FinishInit, so a test can
    // look at the state in between.
    void Initialize(std::function<void()> onInitialized) override {
        ++initializeCalls;
        pendingInit = std::move(onInitialized);
    }
    bool IsInitialized() const override { return initialized; }
    void SetRewardedListener(engine::RewardedAdListener l) override { listener = std::move(l); }
    void SetRevenuePaidHandler(std::function<void(const engine::AdInfo&)> handler) override {
        revenue = std::move(handler);
    }
    // Records the request and its game time but gives no answer; the test follows with Loaded or
    // LoadFailed. The gaps between recorded times are what the retry tests measure.
    void LoadRewardedAd(const std::string& unit) override {
        loadTimes.push_back(engine::Time::time());
        lastUnit = unit;
    }
    // False for a unit other than the last one requested, even when an advert is loaded.
    bool IsRewardedAdReady(const std::string& unit) const override { return ready && unit == lastUnit; }
    void ShowRewardedAd(const std::string&) override {
        ++shows;
        // An advert is used up by showing it, so a second show needs another Loaded first.
        ready = false;
    }
    void ShowConsentFlowForExistingUser(std::function<void()> onDone) override {
        if (onDone) onDone();
    }

    // What the test sends.
    void FinishInit() {
        // Set before the callback runs, so code that asks IsInitialized from inside it gets true.
        // The callback is moved to a local first, which lets it store a new pendingInit while it
        // runs.
        initialized = true;
        if (auto done = std::move(pendingInit)) done();
    }
    void Loaded() {
        // The advert counts as ready before the listener hears of it, so the listener may show it
        // straight away.
        ready = true;
        if (listener.loaded) listener.loaded(lastUnit, Info());
    }
    void LoadFailed() {
        if (listener.loadFailed) listener.loadFailed(lastUnit, "No fill");
    }
    void Reward() {
        if (listener.rewardReceived) listener.rewardReceived(Info());
    }
    void Closed() {
        if (listener.closed) listener.closed(Info());
    }
    void DisplayFailed() {
        if (listener.displayFailed) listener.displayFailed(Info(), "broken");
    }
    // The network, format and 0.03 revenue are fixed values that the paid-impression test expects
    // to find again in the analytics event.
    engine::AdInfo Info() const { return {lastUnit, "REWARDED", "Test Network", 0.03}; }

    std::string sdkKey, lastUnit;
    std::function<void()> pendingInit;
    bool initialized = false, ready = false;
    int shows = 0, initializeCalls = 0;
    std::vector<float> loadTimes;  // game time of every load request
    engine::RewardedAdListener listener;
    std::function<void(const engine::AdInfo&)> revenue;
};

/// An analytics service that keeps what it is sent.
class FakeAnalytics final : public engine::AnalyticsService {
public:
    struct Event {
        std::string name;
        std::vector<engine::AnalyticsParameter> parameters;
    };
    void LogEvent(std::string_view name) override { events.push_back({std::string(name), {}}); }
    void LogEvent(std::string_view name, std::span<const engine::AnalyticsParameter> parameters) override {
        // The span and the name are views of the caller's memory, so both are copied to stay
        // readable after the call.
        events.push_back({std::string(name), {parameters.begin(), parameters.end()}});
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const Event& e : events) names.push_back(e.name);
        return names;
    }
    std::vector<Event> events;
};

/// A consent service that records its requests and answers the update with a chosen error.
class FakeConsent final : public engine::ConsentService {
public:
    void RequestConsentInfoUpdate(const engine::ConsentRequestParameters& p,
                                  engine::ConsentCompletion done) override {
        // Copied before the answer is given, so the test can still inspect the request afterwards.
        // The completion runs before this call returns, with an empty error unless the test has
        // set updateError.
        parameters = p;
        done(updateError);
    }
    engine::ConsentStatus Status() const override { return engine::ConsentStatus::NotRequired; }
    engine::PrivacyOptionsRequirement PrivacyOptionsRequirementStatus() const override {
        return engine::PrivacyOptionsRequirement::NotRequired;
    }
    void LoadAndShowConsentFormIfRequired(engine::ConsentCompletion done) override {
        ++formRequests;
        done(formError);
    }
    void ShowPrivacyOptionsForm(engine::ConsentCompletion done) override { done(std::nullopt); }
    std::optional<bool> Answer() const override { return std::nullopt; }

    std::optional<engine::ConsentError> updateError, formError;
    engine::ConsentRequestParameters parameters;
    int formRequests = 0;
};

/// Installs a FakeAdvertising and a FakeAnalytics for a test's life, and the defaults after it.
struct InstalledFakes {
    // The plain pointers are taken before the unique_ptrs are moved away. The engine owns the
    // fakes from then on, and the pointers hold until something else is installed.
    InstalledFakes() {
        auto fakeSdk = std::make_unique<FakeAdvertising>();
        sdk = fakeSdk.get();
        engine::AdvertisingSdk::Install(std::move(fakeSdk));
        auto fakeAnalytics = std::make_unique<FakeAnalytics>();
        analytics = fakeAnalytics.get();
        engine::AnalyticsService::Install(std::move(fakeAnalytics));
    }
    // Consent is reset too, although the constructor installs none, because a test may have put
    // its own service there.
    ~InstalledFakes() {
        engine::AdvertisingSdk::Install(nullptr);
        engine::AnalyticsService::Install(nullptr);
        engine::ConsentService::Install(nullptr);
    }
    // A copy's destructor would uninstall the services while the first object is still in use.
    InstalledFakes(const InstalledFakes&) = delete;
    InstalledFakes& operator=(const InstalledFakes&) = delete;

    FakeAdvertising* sdk = nullptr;
    FakeAnalytics* analytics = nullptr;
};

}  // namespace zorvat::testing
