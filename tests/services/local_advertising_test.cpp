// The advertising stand-in: loads after the configured delay, fails at the configured rate, and
// shows a full-screen advert that is watched to its reward or closed early.
#include "engine/services/advertising_local.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input_system.h"
#include "engine/services/service_overlay.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "tests/render/render_fixture.h"

namespace {

using namespace engine;

constexpr const char* kUnit = "5a6f72766174ad01";

class LocalAdvertisingTest : public zorvat::testing::RenderFixture {
protected:
    bool LazyFrames() const override { return true; }
    void SetUp() override {
        RenderFixture::SetUp();
        input = engine.AddSubsystem(std::make_unique<InputSystem>(true));
    }
    // Starts a stand-in and records its notifications as words.
    LocalAdvertising& Start(LocalAdsOptions options) {
        ads = std::make_unique<LocalAdvertising>(options);
        RewardedAdListener listener;
        listener.loaded = [this](const std::string&, const AdInfo&) { Note("loaded"); };
        listener.loadFailed = [this](const std::string&, const std::string&) { Note("failed"); };
        listener.displayed = [this](const AdInfo&) { Note("displayed"); };
        listener.displayFailed = [this](const AdInfo&, const std::string&) { Note("display failed"); };
        listener.clicked = [this](const AdInfo&) { Note("clicked"); };
        listener.closed = [this](const AdInfo&) { Note("closed"); };
        listener.rewardReceived = [this](const AdInfo&) { Note("reward"); };
        // The listener and the revenue handler are set before Initialize, so that no notification
        // is missed.
        ads->SetRewardedListener(listener);
        ads->SetRevenuePaidHandler([this](const AdInfo& info) {
            Note("revenue");
            revenue.push_back(info);
        });
        ads->Initialize([this] { Note("initialised"); });
        Frames(1);
        return *ads;
    }
    // A note reads like "loaded @13", with the frame in which it came; Words cuts the stamp off
    // again.
    void Note(std::string word) { notes.push_back(std::move(word) + " @" + std::to_string(frame)); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            ++frame;
            engine.RunFrame();
        }
    }
    // The cast truncates, so 0.5 is added to round to the nearest frame: 4.9 s gives 588 frames
    // even if the product falls just short of 588.
    void Seconds(double s) { Frames(static_cast<int>(s * 120 + 0.5)); }
    void Tap(Vector2 at) {
        // Press and release get a frame each, so the button is seen held before it is seen let go.
        input->FeedMouseButton(true, at);
        Frames(1);
        input->FeedMouseButton(false, at);
        Frames(1);
    }
    std::vector<std::string> Words() const {
        std::vector<std::string> words;
        for (const std::string& n : notes) words.push_back(n.substr(0, n.find(" @")));
        return words;
    }

    // Owned by the engine, which took the unique_ptr in SetUp.
    InputSystem* input = nullptr;
    std::unique_ptr<LocalAdvertising> ads;
    std::vector<std::string> notes;
    std::vector<AdInfo> revenue;
    // Counts the frames run through Frames; the inherited Frame() does not advance it.
    int frame = 0;
};

TEST_F(LocalAdvertisingTest, AnAdvertLoadsAfterTheConfiguredDelay) {
    LocalAdvertising& sdk = Start({.loadDelay = 1.5});
    EXPECT_TRUE(sdk.IsInitialized());
    sdk.LoadRewardedAd(kUnit);
    // 1.4 s falls short of the 1.5 s delay, and the further 0.2 s goes past it.
    Seconds(1.4);
    EXPECT_FALSE(sdk.IsRewardedAdReady(kUnit));
    Seconds(0.2);
    EXPECT_TRUE(sdk.IsRewardedAdReady(kUnit));
    EXPECT_FALSE(sdk.IsRewardedAdReady("another unit"));
    sdk.LoadRewardedAd(kUnit);  // one advert at a time: a ready one stays, no second load
    Seconds(2);
    // The repeated call adds nothing, so the count is of loads begun and not of calls made.
    EXPECT_EQ(sdk.LoadRequests(), 1);
    EXPECT_EQ(Words(), (std::vector<std::string>{"initialised", "loaded"}));
}

TEST_F(LocalAdvertisingTest, LoadsFailAtTheConfiguredRateInARepeatableOrder) {
    auto outcomes = [&](double rate, std::uint64_t seed) {
        notes.clear();
        LocalAdvertising& sdk = Start({.loadDelay = 0, .failRate = rate, .seed = seed});
        std::string pattern;
        for (int i = 0; i < 400; ++i) {
            sdk.LoadRewardedAd(kUnit);
            // Without a load delay, one frame is enough to settle the outcome.
            Frames(1);
            pattern += sdk.IsRewardedAdReady(kUnit) ? '+' : '-';
            if (sdk.IsRewardedAdReady(kUnit)) {
                // A ready advert would block the next load, so it is shown and closed at once.
                // After a failure there is nothing to clear away.
                sdk.ShowRewardedAd(kUnit);
                ads->Overlay()->Press(LocalAdvertising::kCloseButton);
            }
        }
        return pattern;
    };
    EXPECT_EQ(outcomes(0, 1), std::string(400, '+'));
    EXPECT_EQ(outcomes(1, 1), std::string(400, '-'));
    const std::string quarter = outcomes(0.25, 7);
    const auto failures = std::count(quarter.begin(), quarter.end(), '-');
    // A quarter of 400 is 100 expected failures. The bounds leave 40 either way for chance, and
    // the fixed seed gives the same number on each run.
    EXPECT_GT(failures, 60);
    EXPECT_LT(failures, 140);
    EXPECT_EQ(outcomes(0.25, 7), quarter);
    EXPECT_NE(outcomes(0.25, 8), quarter);
}

TEST_F(LocalAdvertisingTest, WatchedToTheEndGrantsTheRewardBeforeTheClose) {
    LocalAdvertising& sdk = Start({.loadDelay = 0, .watchSeconds = 5, .revenue = 0.02});
    sdk.LoadRewardedAd(kUnit);
    Frames(1);
    sdk.ShowRewardedAd(kUnit);
    ASSERT_NE(sdk.Overlay(), nullptr);
    // Showing uses the advert up, so the unit is not ready even while the advert is still on
    // screen.
    EXPECT_FALSE(sdk.IsRewardedAdReady(kUnit));
    Seconds(4.9);
    // Revenue is reported when the advert is displayed, not when it is finished, so it is still
    // the last word at 4.9 s of 5. By 5.1 s the reward has followed.
    EXPECT_EQ(Words().back(), "revenue");
    Seconds(0.2);
    EXPECT_EQ(Words().back(), "reward");
    Seconds(3);  // an advert stays until the player closes it
    ASSERT_NE(sdk.Overlay(), nullptr);
    EXPECT_EQ(sdk.Overlay()->Focus(), LocalAdvertising::kCloseButton);
    input->FeedKey(Key::Return, true);  // Return presses the focused close button
    Frames(1);
    input->FeedKey(Key::Return, false);
    Frames(1);
    EXPECT_EQ(sdk.Overlay(), nullptr);
    EXPECT_EQ(Words(), (std::vector<std::string>{"initialised", "loaded", "displayed", "revenue", "reward",
                                                 "closed"}));
    ASSERT_EQ(revenue.size(), 1u);
    EXPECT_EQ(revenue[0].adUnitId, kUnit);
    EXPECT_EQ(revenue[0].format, "REWARDED");
    // The value comes through from the options unchanged, so an exact comparison holds.
    EXPECT_EQ(revenue[0].revenue, 0.02);
}

TEST_F(LocalAdvertisingTest, ClosedEarlyGivesNoReward) {
    LocalAdvertising& sdk = Start({.loadDelay = 0, .watchSeconds = 5});
    sdk.LoadRewardedAd(kUnit);
    Frames(1);
    sdk.ShowRewardedAd(kUnit);
    Seconds(2);
    // The body is a link, not the close button.
    Tap(sdk.Overlay()->ButtonScreenCenter(1));
    // The tap on the body is noted as a click but leaves the advert open.
    ASSERT_NE(sdk.Overlay(), nullptr);
    Tap(sdk.Overlay()->ButtonScreenCenter(LocalAdvertising::kCloseButton));
    // Runs beyond the full watch time, so a reward still arriving after the early close would be
    // noted.
    Seconds(5);
    EXPECT_EQ(sdk.Overlay(), nullptr);
    EXPECT_EQ(Words(), (std::vector<std::string>{"initialised", "loaded", "displayed", "revenue", "clicked",
                                                 "closed"}));
}

TEST_F(LocalAdvertisingTest, ShowingWithoutAReadyAdvertFailsToDisplay) {
    LocalAdvertising& sdk = Start({.loadDelay = 3});
    // No frame runs from here to the checks, so each refusal is reported from within
    // ShowRewardedAd itself: the first before any load, the second in the middle of one.
    sdk.ShowRewardedAd(kUnit);
    sdk.LoadRewardedAd(kUnit);
    sdk.ShowRewardedAd(kUnit);  // still loading
    EXPECT_EQ(sdk.Overlay(), nullptr);
    EXPECT_EQ(Words(), (std::vector<std::string>{"initialised", "display failed", "display failed"}));
}

TEST_F(LocalAdvertisingTest, TheAdvertCoversTheGameAndCountsDown) {
    AddSprite("White", {0, 0, 0}, {1, 0, 0, 1}, 20);  // the game: red from edge to edge
    LocalAdvertising& sdk = Start({.loadDelay = 0, .watchSeconds = 5});
    sdk.LoadRewardedAd(kUnit);
    Frame();
    // Shows that the sampled point is red without the advert, so the change after the next frame
    // comes from the overlay.
    EXPECT_TRUE(zorvat::testing::Near(At(0, 4.5f), {1, 0, 0, 1}));
    sdk.ShowRewardedAd(kUnit);
    Frame();
    EXPECT_FALSE(zorvat::testing::Near(At(0, 4.5f), {1, 0, 0, 1}));
    EXPECT_LT(At(0, 4.5f).r, 0.2f);
    auto countdown = [&] {
        std::vector<Text*> labels;
        sdk.Overlay()->GetGameObject()->GetComponentsInChildren(labels);
        // Looks the label up by its first word; an empty result means that the overlay has no such
        // text.
        for (Text* l : labels)
            if (l->GetText().starts_with("Reward")) return l->GetText();
        return std::string();
    };
    EXPECT_EQ(countdown(), "Reward in 5");
    Seconds(1.5);
    // The seconds left are rounded up: 5 - 1.5 = 3.5 reads as 4. After 5.5 s in all, the reward
    // has been earned.
    EXPECT_EQ(countdown(), "Reward in 4");
    Seconds(4);
    EXPECT_EQ(countdown(), "Reward earned");
    // A tap on the advert reaches neither the screens below nor the game.
    Button* below = UiFactory::CreateButton("Below", UiFactory::CreateCanvas("Screen")->GetTransform(),
                                            {0, 0}, {2000, 2000}, "under the advert");
    int belowClicks = 0, gameFingers = 0;
    below->onClick.Add([&] { ++belowClicks; });
    // The button and its label are made transparent, so that the red of the game shows through
    // them in the last pixel check.
    below->GetGameObject()->GetComponent<Image>()->SetColor(Color::Clear());
    below->GetGameObject()->GetComponentInChildren<Text>()->SetColor(Color::Clear());
    input->EnableFingers();
    input->fingerDown.Add([&](const Finger&) { ++gameFingers; });
    Tap({100, 40});
    EXPECT_EQ(belowClicks, 0);
    EXPECT_EQ(gameFingers, 0);
    sdk.Overlay()->Press(LocalAdvertising::kCloseButton);
    Frame();
    EXPECT_TRUE(zorvat::testing::Near(At(0, 4.5f), {1, 0, 0, 1}));
    // The same tap now reaches the button, which proves that it lay under the finger all along and
    // that the advert had held the first tap back.
    Tap({100, 40});
    EXPECT_EQ(belowClicks, 1);
}

}  // namespace
