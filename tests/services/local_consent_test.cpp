// The consent stand-in: the form only where consent is required, the answer kept across launches.
#include "engine/services/consent_local.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input_system.h"
#include "engine/services/service_overlay.h"

namespace {

using namespace engine;

// Plays through the consent step of a game launch on an engine whose frames the test runs by hand.
// Launch() makes a new LocalConsent over the same folder each time, so an answer can pass from one
// launch to the next only through the file there. Its order is fixed: request the update, run a
// frame, ask for the form, press a button if the form is up. What the object knew at the end is
// left in the last... fields for the test to check.
class LocalConsentTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("zorvat-consent-" + std::to_string(getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        engine.AddSubsystem(std::make_unique<InputSystem>(true));
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // One launch's consent step: update, then the form if required. Answers the form with
    // `button` when it shows; returns whether it showed.
    bool Launch(ConsentRegion region, int button, ConsentRequestParameters parameters = {}) {
        LocalConsent consent(region, folder.string());
        bool updated = false, done = false;
        consent.RequestConsentInfoUpdate(parameters, [&](const std::optional<ConsentError>& e) {
            EXPECT_FALSE(e);
            updated = true;
        });
        // This holds on a second launch as well, when an answer is already in the folder.
        EXPECT_EQ(consent.Status(), ConsentStatus::Unknown);  // the update answers on a later frame
        engine.RunFrame();
        EXPECT_TRUE(updated);
        consent.LoadAndShowConsentFormIfRequired([&](const std::optional<ConsentError>& e) {
            EXPECT_FALSE(e);
            done = true;
        });
        // The form is up, or known not to be needed, as soon as the call returns. Without a form,
        // done must already be set here, as no frame runs before it is checked.
        const bool shown = consent.Form() != nullptr;
        if (shown) {
            EXPECT_EQ(consent.Status(), ConsentStatus::Required);
            for (int i = 0; i < 10; ++i) engine.RunFrame();
            EXPECT_FALSE(done);  // the form waits for the player
            // Pressing closes the form and reports back within the call, so the pointer from
            // Form() must not be kept across it.
            consent.Form()->Press(button);
            EXPECT_EQ(consent.Form(), nullptr);
        }
        EXPECT_TRUE(done);
        // Copied out because consent is destroyed when this function returns.
        lastStatus = consent.Status();
        lastAnswer = consent.Answer();
        lastPrivacy = consent.PrivacyOptionsRequirementStatus();
        // This frame runs while consent still exists, so whatever the form may have left for a
        // later frame still finds it.
        engine.RunFrame();
        return shown;
    }

    Engine engine{EngineOptions{.simulatedClock = true}};
    std::filesystem::path folder;
    ConsentStatus lastStatus = ConsentStatus::Unknown;
    // Three states: empty for no answer, false for refused, true for accepted.
    std::optional<bool> lastAnswer;
    PrivacyOptionsRequirement lastPrivacy = PrivacyOptionsRequirement::Unknown;
};

TEST_F(LocalConsentTest, OutsideTheRegionNoFormIsShown) {
    EXPECT_FALSE(Launch(ConsentRegion::Other, LocalConsent::kAcceptButton));
    EXPECT_EQ(lastStatus, ConsentStatus::NotRequired);
    EXPECT_EQ(lastPrivacy, PrivacyOptionsRequirement::NotRequired);
    // Tests that the optional is empty; a refusal would hold false and fail here.
    EXPECT_FALSE(lastAnswer);
    EXPECT_FALSE(std::filesystem::exists(folder / LocalConsent::kFileName));
}

TEST_F(LocalConsentTest, WhereRequiredTheFormAsksOnceAndTheAnswerIsKept) {
    EXPECT_TRUE(Launch(ConsentRegion::EEA, LocalConsent::kRefuseButton));
    // Obtained means that the question was answered, not that the player agreed.
    EXPECT_EQ(lastStatus, ConsentStatus::Obtained);
    EXPECT_EQ(lastAnswer, false);
    EXPECT_EQ(lastPrivacy, PrivacyOptionsRequirement::Required);
    // The next launch finds the answer and does not ask again.
    EXPECT_FALSE(Launch(ConsentRegion::EEA, LocalConsent::kAcceptButton));
    // The second launch was ready to press accept, so a form shown by mistake would have turned
    // the answer to true.
    EXPECT_EQ(lastAnswer, false);
    EXPECT_EQ(lastStatus, ConsentStatus::Obtained);
}

TEST_F(LocalConsentTest, TheDebugRegionStandsInForTheDevicesOwn) {
    ConsentRequestParameters eea;
    // With the value 1 the form is required although the region passed to the constructor is
    // Other.
    eea.debugSettings = ConsentDebugSettings{1, {"2f5e0c4a9b7d4e31"}};
    EXPECT_TRUE(Launch(ConsentRegion::Other, LocalConsent::kAcceptButton, eea));
    EXPECT_EQ(lastAnswer, true);
    // The answer just saved has to go, or it alone would keep the form away below and the check
    // would prove nothing.
    std::filesystem::remove_all(folder);
    ConsentRequestParameters other;
    // The value 2 works the other way: no form, although the constructor is told EEA. It takes
    // effect with an empty list too.
    other.debugSettings = ConsentDebugSettings{2, {}};
    EXPECT_FALSE(Launch(ConsentRegion::EEA, LocalConsent::kAcceptButton, other));
}

TEST_F(LocalConsentTest, PrivacyOptionsChangeTheAnswerAndAnUnreadableOneAsksAgain) {
    // Only there to leave a saved acceptance behind.
    Launch(ConsentRegion::EEA, LocalConsent::kAcceptButton);
    {
        LocalConsent consent(ConsentRegion::EEA, folder.string());
        // The saved answer is there right after construction, before any update is requested.
        EXPECT_EQ(consent.Answer(), true);
        bool done = false;
        // This form opens without an update first, unlike LoadAndShowConsentFormIfRequired, which
        // reports an error in that case.
        consent.ShowPrivacyOptionsForm([&](const std::optional<ConsentError>&) { done = true; });
        ASSERT_NE(consent.Form(), nullptr);
        consent.Form()->Press(LocalConsent::kRefuseButton);
        EXPECT_TRUE(done);
        engine.RunFrame();
    }
    // A new object sees the refusal, so the press replaced the acceptance in the file and not just
    // in memory.
    EXPECT_EQ(LocalConsent(ConsentRegion::EEA, folder.string()).Answer(), false);

    // Opening the stream empties the file, so "maybe" replaces the saved refusal. Text that is
    // neither answer counts as no answer: the form comes back, with one warning.
    std::ofstream(folder / LocalConsent::kFileName) << "maybe\n";
    LogCapture log;
    EXPECT_TRUE(Launch(ConsentRegion::EEA, LocalConsent::kAcceptButton));
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), 1);
}

TEST_F(LocalConsentTest, TheFormBeforeTheUpdateIsAnError) {
    LocalConsent consent(ConsentRegion::EEA, "");
    std::optional<ConsentError> error;
    consent.LoadAndShowConsentFormIfRequired([&](const std::optional<ConsentError>& e) { error = e; });
    // The error arrives within the call, as no frame is run in this test.
    ASSERT_TRUE(error);
    EXPECT_EQ(consent.Form(), nullptr);
}

TEST(LocalConsentRegion, ParsesTheOptionValues) {
    EXPECT_EQ(LocalConsent::ParseRegion("eea"), ConsentRegion::EEA);
    EXPECT_EQ(LocalConsent::ParseRegion("EEA"), ConsentRegion::EEA);
    EXPECT_EQ(LocalConsent::ParseRegion("other"), ConsentRegion::Other);
    // An unknown region gives no value and does not fall back to Other, so the caller can tell a
    // mistyped option from a real choice.
    EXPECT_EQ(LocalConsent::ParseRegion("us"), std::nullopt);
    EXPECT_EQ(LocalConsent::ParseRegion(""), std::nullopt);
}

}  // namespace
