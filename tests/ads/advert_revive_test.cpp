// The advert revive through the local stand-ins, as the revive offer drives it: the run asks for
// an advert; watched to the end it revives the run once and "reward_revive" follows the revenue
// event in events.jsonl; closed early nothing happens.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/json/json.h"
#include "engine/services/advertising_local.h"
#include "engine/services/analytics_local.h"
#include "engine/services/consent_local.h"
#include "engine/services/service_overlay.h"
#include "engine/store/file_system.h"
#include "engine/ui/ui_system.h"
#include "game/ads/ads_bridge.h"
#include "game/ads/corvane_bridge.h"
#include "game/ads/statistics_events.h"
#include "game/core/event_system_helper.h"

namespace {

using namespace engine;
using namespace ZorvatGameplay;
namespace fs = std::filesystem;

// What the revive offer does with the bridge: the completion revives and reports the reward.
class ReviveOffer : public Behaviour {
public:
    void Awake() override {
        EventSystemHelper::StartListening(EventSystemHelper::PlayerCanReviveADS, this, &ReviveOffer::Offer);
    }
    // Takes back the registration made in Awake, so that the event no longer calls into this
    // object once it is destroyed.
    void OnDestroy() override {
        EventSystemHelper::StopListening(EventSystemHelper::PlayerCanReviveADS, this, &ReviveOffer::Offer);
    }
    // Shown holds the answer to the latest request alone, as each event overwrites it. The
    // completion runs later, after the close, and captures nothing, so it does not depend on this
    // object. No failure action is given, which is why an early close has no effect on the run.
    void Offer() {
        shown = AdsBridge::ShowRewardAds([] {
            EventSystemHelper::EmitEvent(EventSystemHelper::SuccessReviveADS);
            CorvaneBridge::LogEvent(StatisticsEvents::RewardRevive);
        });
    }
    bool shown = false;
};

// Runs the real bridges against the local services, with taps fed through the input system and
// events read back from the file, instead of calling the callbacks by hand.
class AdvertReviveTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep runs side by side from sharing an events file. A
        // folder left by an earlier run with the same id is removed next.
        folder =
            fs::temp_directory_path() / ("zorvat-revive-" + std::to_string(getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        EventSystemHelper::Clear();
        input = engine.AddSubsystem(std::make_unique<InputSystem>(true));
        engine.AddSubsystem(std::make_unique<UiSystem>());
        // An advert takes 1 s to load and 5 s to earn the reward; the waits in the tests are
        // chosen around these two numbers.
        auto ads = std::make_unique<LocalAdvertising>(LocalAdsOptions{.loadDelay = 1, .watchSeconds = 5});
        sdk = ads.get();
        AdvertisingSdk::Install(std::move(ads));
        // This region needs no consent form, so start-up goes through without a tap.
        ConsentService::Install(std::make_unique<LocalConsent>(ConsentRegion::Other, folder.string()));
        AnalyticsService::Install(std::make_unique<LocalAnalytics>(folder.string()));
        EventSystemHelper::StartListening(EventSystemHelper::SuccessReviveADS, &CountRevive);
        // Comes after the three services are installed, because the bridges start the consent step
        // and then the SDK through them.
        CorvaneBridge::CreateBridges();
        offer = GameObject::Create("Revive")->AddComponent<ReviveOffer>();
        Seconds(2);  // consent step, SDK start, the first advert loaded
    }
    // The event listeners are static and would carry over into the next test, so they are cleared.
    // The analytics service is replaced before its folder is deleted.
    void TearDown() override {
        AdvertisingSdk::Install(nullptr);
        ConsentService::Install(nullptr);
        AnalyticsService::Install(nullptr);
        EventSystemHelper::Clear();
        fs::remove_all(folder);
    }
    void Seconds(double s) {
        for (int i = 0, n = static_cast<int>(s * 120 + 0.5); i < n; ++i) engine.RunFrame();
    }
    // Press and release are fed in separate frames, so the UI sees the button down in one and up
    // in the next.
    void Tap(Vector2 at) {
        input->FeedMouseButton(true, at);
        engine.RunFrame();
        input->FeedMouseButton(false, at);
        engine.RunFrame();
    }
    // Reads the file line by line and returns the "event" field of each line that parses. A
    // missing file gives an empty list, a line without the field gives an empty name, and text
    // after the last newline is ignored.
    std::vector<std::string> LoggedEvents() const {
        std::vector<std::string> names;
        const std::string text =
            FileSystem::ReadFile((folder / LocalAnalytics::kFileName).string()).value_or("");
        JsonDocument doc;
        for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
            if (doc.Parse(std::string_view(text).substr(start, end - start)))
                names.push_back(doc.Root().GetString("event").value_or(""));
        return names;
    }
    // Static, so it can be registered as a plain function. Its counter is therefore shared between
    // tests, and each test sets it to 0 first.
    static void CountRevive(const EventPayload&) { ++revives; }

    Engine engine{EngineOptions{.simulatedClock = true, .frameTime = 1.0 / 120}};
    fs::path folder;
    InputSystem* input = nullptr;
    LocalAdvertising* sdk = nullptr;
    ReviveOffer* offer = nullptr;
    static inline int revives = 0;
};

TEST_F(AdvertReviveTest, WatchedToTheEndTheRunRevivesOnce) {
    revives = 0;
    EventSystemHelper::EmitEvent(EventSystemHelper::PlayerCanReviveADS);
    ASSERT_TRUE(offer->shown);
    ASSERT_NE(sdk->Overlay(), nullptr);
    // Just past the 5 s that earn the reward.
    Seconds(5.2);
    EXPECT_EQ(revives, 0);  // rewarded, but the advert is still on screen
    Tap(sdk->Overlay()->ButtonScreenCenter(LocalAdvertising::kCloseButton));
    Seconds(1);
    EXPECT_EQ(revives, 1);
    // The impression is logged for showing the advert, the reward from the completion after the
    // close, hence this order.
    EXPECT_EQ(LoggedEvents(), (std::vector<std::string>{"ad_impression", "reward_revive"}));
    // The next advert is loading again.
    Seconds(1.1);
    // About 2.1 s have passed since the close, well beyond the 1 s load delay.
    EXPECT_TRUE(AdsBridge::Instance()->adsManager->isAvailableVideo());
}

TEST_F(AdvertReviveTest, ClosedEarlyNothingHappens) {
    revives = 0;
    EventSystemHelper::EmitEvent(EventSystemHelper::PlayerCanReviveADS);
    ASSERT_TRUE(offer->shown);
    // Two of the five seconds, so no reward has been earned when the advert is closed.
    Seconds(2);
    Tap(sdk->Overlay()->ButtonScreenCenter(LocalAdvertising::kCloseButton));
    EXPECT_EQ(sdk->Overlay(), nullptr);
    // Asking again at once finds the next advert still loading: false.
    EventSystemHelper::EmitEvent(EventSystemHelper::PlayerCanReviveADS);
    EXPECT_FALSE(offer->shown);
    // Longer than a full watch, so a reward still running after the close would show up in the
    // checks below.
    Seconds(6);
    EXPECT_EQ(revives, 0);
    // The impression is reported although the advert was not watched to the end; the reward event
    // is what must be absent.
    EXPECT_EQ(LoggedEvents(), (std::vector<std::string>{"ad_impression"}));
}

}  // namespace
