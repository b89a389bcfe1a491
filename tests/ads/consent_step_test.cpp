// The start-up of the statistics bridge: the consent step first, the advertising SDK only after it.
#include "game/ads/corvane_bridge.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input_system.h"
#include "engine/services/consent_local.h"
#include "engine/services/device.h"
#include "engine/services/service_overlay.h"
#include "game/ads/ads_bridge.h"
#include "tests/ads/ads_fakes.h"
#include "zorvat/build_settings.h"

namespace {

using namespace engine;
using namespace ZorvatGameplay;
using zorvat::testing::FakeAdvertising;
using zorvat::testing::FakeAnalytics;
using zorvat::testing::FakeConsent;

// Combines the fake SDK, whose initializeCalls shows when start-up gets past consent, with either
// a local consent service or a fake one chosen by each test.
class ConsentStepTest : public ::testing::Test {
protected:
    void SetUp() override { engine.AddSubsystem(std::make_unique<InputSystem>(true)); }
    // Start-up changes the target frame rate, which is kept by Device and not by the engine
    // object, so it is put back for the tests that follow.
    void TearDown() override { Device::SetTargetFrameRate(-1); }
    // The service takes ownership; the returned pointer is for looking at the form and the answer,
    // and holds until another service is installed.
    LocalConsent* UseLocalConsent(ConsentRegion region) {
        auto consent = std::make_unique<LocalConsent>(region, std::string());
        LocalConsent* raw = consent.get();
        ConsentService::Install(std::move(consent));
        return raw;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.RunFrame();
    }
    // Usable only after CreateBridges, as it goes through the bridge's instance.
    GDPRScript* Step() const { return CorvaneBridge::Instance()->gdpr.Get(); }

    // Built before the engine and destroyed after it; its destructor also removes the consent
    // service that a test installed.
    zorvat::testing::InstalledFakes fakes;
    Engine engine{EngineOptions{.simulatedClock = true}};
    FakeAdvertising* sdk = fakes.sdk;
    FakeAnalytics* analytics = fakes.analytics;
};

TEST_F(ConsentStepTest, OutsideTheRegionTheSdkStartsWithoutAForm) {
    LocalConsent* consent = UseLocalConsent(ConsentRegion::Other);
    LogCapture log;
    CorvaneBridge::CreateBridges();
    Frames(4);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Not GDPR require"));
    EXPECT_FALSE(CorvaneBridge::Instance()->PORS);
    EXPECT_EQ(consent->FormsShown(), 0);
    // Initialize has been called, though the fake never reports it finished. The step counts as
    // done without waiting for that.
    EXPECT_EQ(sdk->initializeCalls, 1);
    EXPECT_TRUE(Step()->ShowGDPRPopupDone());
    EXPECT_EQ(Device::TargetFrameRate(), CorvaneBridge::kTargetFrameRate);
}

TEST_F(ConsentStepTest, WhereRequiredTheSdkWaitsForTheAnswer) {
    LocalConsent* consent = UseLocalConsent(ConsentRegion::EEA);
    LogCapture log;
    CorvaneBridge::CreateBridges();
    // Many more frames than the four that are enough without a form, so a missing SDK start means
    // that it is waiting and not merely slow.
    Frames(240);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "GDPR require"));
    EXPECT_TRUE(CorvaneBridge::Instance()->PORS);
    ASSERT_NE(consent->Form(), nullptr);
    EXPECT_EQ(sdk->initializeCalls, 0);
    EXPECT_FALSE(Step()->ShowGDPRPopupDone());
    // The bridge already exists while the form is open, so the game may ask for an advert and has
    // to get a plain refusal.
    EXPECT_FALSE(AdsBridge::ShowRewardAds([] {}));

    consent->Form()->Press(LocalConsent::kAcceptButton);
    EXPECT_EQ(sdk->initializeCalls, 0);  // one frame's time later
    Frames(2);
    EXPECT_EQ(sdk->initializeCalls, 1);
    EXPECT_TRUE(Step()->ShowGDPRPopupDone());
    // Answer is an optional: no answer at all would also differ from true, so this checks both
    // that one was given and that it was a yes.
    EXPECT_EQ(consent->Answer(), true);
}

TEST_F(ConsentStepTest, ConsentErrorsAreLoggedAndTheSdkStartsAnyway) {
    // Each row makes one of the two consent stages fail, with the message that stage should log.
    struct Case {
        std::optional<ConsentError> update, form;
        const char* logged;
    } cases[] = {
        {ConsentError{3, "offline"}, std::nullopt, "Consent information: offline"},
        {std::nullopt, ConsentError{4, "form broke"}, "Consent form: form broke"},
    };
    GameObject* ads = GameObject::Create("[Ads Bridge]");
    // The right side of an assignment is evaluated first, so the manager is added before the
    // bridge that points to it. CreateBridges is not used here, and the step needs this bridge to
    // start the SDK.
    ads->AddComponent<AdsBridge>()->adsManager = ads->AddComponent<AdsManager>();
    for (const Case& c : cases) {
        auto fake = std::make_unique<FakeConsent>();
        fake->updateError = c.update;
        fake->formError = c.form;
        ConsentService::Install(std::move(fake));
        // The fake SDK lives through both rows and its count keeps growing, from 0 to 1 and then
        // to 2, so each row compares with its own start.
        const int before = sdk->initializeCalls;
        // Created anew for each row, so a message from the first cannot satisfy the second.
        LogCapture log;
        GameObject* object = GameObject::Create("step");
        auto* step = object->AddComponent<GDPRScript>();
        step->CallGDPR();
        Frames(2);
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.logged)) << c.logged;
        EXPECT_EQ(sdk->initializeCalls, before + 1) << c.logged;
        EXPECT_TRUE(step->ShowGDPRPopupDone());
    }
}

TEST_F(ConsentStepTest, TheTestFlagSendsTheDebugRegionAndTheTestDevices) {
    auto fake = std::make_unique<FakeConsent>();
    // Kept because the service takes over the object; the test reads the recorded request through
    // it.
    FakeConsent* consent = fake.get();
    ConsentService::Install(std::move(fake));
    GameObject* object = GameObject::Create("step");
    auto* step = object->AddComponent<GDPRScript>();
    step->CallGDPR();
    EXPECT_FALSE(consent->parameters.tagForUnderAgeOfConsent);
    // Checked before the flag is set, since the second CallGDPR overwrites the recorded
    // parameters.
    EXPECT_FALSE(consent->parameters.debugSettings);
    step->test = true;
    step->CallGDPR();
    ASSERT_TRUE(consent->parameters.debugSettings);
    EXPECT_EQ(consent->parameters.debugSettings->debugRegion, 1);
    EXPECT_EQ(consent->parameters.debugSettings->testDeviceIds.size(), 4u);
    // The setting is one comma-separated list. Its first 17 characters must be the first id plus
    // its comma, so the id has 16 characters and the split has left the comma out.
    EXPECT_EQ(consent->parameters.debugSettings->testDeviceIds[0] + ",",
              std::string(zorvat::settings::kCONSENT_TEST_DEVICES).substr(0, 17));
}

TEST_F(ConsentStepTest, EventsGoThroughTheBridgeOrStraightToTheService) {
    UseLocalConsent(ConsentRegion::Other);
    // Without an instance the event still has to reach the analytics service, and it comes first
    // in the list checked below.
    CorvaneBridge::LogEvent("Play_Clock");  // no bridge yet
    CorvaneBridge::CreateBridges();
    CorvaneBridge::CreateBridges();  // bridges already there: nothing new
    CorvaneBridge::LogEvent("reward_revive");
    EXPECT_EQ(analytics->Names(), (std::vector<std::string>{"Play_Clock", "reward_revive"}));
    // Counts the components in the scene, so a second bridge made by the repeated call would be
    // noticed even if Instance() still gave the first.
    EXPECT_EQ(SceneManager::FindObjectsOfType<CorvaneBridge>().size(), 1u);
    EXPECT_EQ(SceneManager::FindObjectsOfType<AdsBridge>().size(), 1u);
}

}  // namespace
