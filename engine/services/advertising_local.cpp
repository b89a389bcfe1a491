/*
 * Runs one advert at a time through slot_: Empty, Loading, Ready, Showing and back to Empty. The
 * public calls start a step, and Tick, driven by a ServiceTicker, finishes the timed ones: it
 * completes initialisation, counts down the load delay and then the watch time. Loads are refused
 * until a tick has completed Initialize, and a show needs a Ready advert of the same unit.
 * Outcomes reach the game through listener_, and the overlay's buttons report clicks and end the
 * show.
 */
#include "engine/services/advertising_local.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/services/consent.h"
#include "engine/services/service_overlay.h"
#include "engine/services/service_ticker.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

constexpr Color kBackdrop{0.05f, 0.06f, 0.09f, 0.97f};
constexpr Color kTitle{1, 0.8f, 0.3f, 1};
constexpr Color kText{0.85f, 0.88f, 0.95f, 1};
constexpr Color kCloseFill{0.25f, 0.27f, 0.33f, 1};
constexpr Color kBodyFill{0.2f, 0.45f, 0.9f, 1};
constexpr int kLearnMoreButton = 1;

// Rounds up, so 4.2 seconds left reads "Reward in 5" and 0.3 still reads 1; a negative rest counts
// as 0.
std::string CountdownText(double left) {
    return "Reward in " + std::to_string(static_cast<int>(std::ceil(std::max(0.0, left))));
}

}  // namespace

LocalAdvertising::LocalAdvertising(LocalAdsOptions options)
    : options_(std::move(options)), random_(options_.seed) {}

LocalAdvertising::~LocalAdvertising() {
    // The callbacks of the ticker and the overlay hold this object, so both are ended here;
    // without an engine neither is touched.
    if (!Engine::Current()) return;
    if (ServiceTicker* ticker = ticker_.Get()) ticker->Stop();
    CloseOverlay();
}

// Without an engine no ticker is made and nothing pending advances; the next Initialize or
// accepted load tries again.
void LocalAdvertising::EnsureTicker() {
    if (ticker_ || !Engine::Current()) return;
    ticker_ = ServiceTicker::Create("[Local Ads]", [this](double dt) { Tick(dt); });
}

void LocalAdvertising::Initialize(std::function<void()> onInitialized) {
    // Like the real SDK, initialisation reports back on a later frame.
    pendingInit_ = onInitialized ? std::move(onInitialized) : [] {};
    EnsureTicker();
}

void LocalAdvertising::LoadRewardedAd(const std::string& adUnitId) {
    if (!initialized_) {
        Log::Warning("Ads: a rewarded advert was requested before the SDK is initialised");
        if (listener_.loadFailed) listener_.loadFailed(adUnitId, "The SDK is not initialised");
        return;
    }
    if (slot_ != Slot::Empty) return;  // one advert at a time: loading, ready or on screen
    ++loadRequests_;
    unitId_ = adUnitId;
    slot_ = Slot::Loading;
    loadLeft_ = options_.loadDelay;
    EnsureTicker();
}

bool LocalAdvertising::IsRewardedAdReady(const std::string& adUnitId) const {
    return slot_ == Slot::Ready && adUnitId == unitId_;
}

AdInfo LocalAdvertising::Info() const {
    return {unitId_, "REWARDED", options_.networkName, options_.revenue};
}

void LocalAdvertising::ShowRewardedAd(const std::string& adUnitId) {
    if (!IsRewardedAdReady(adUnitId)) {
        // Info() carries the unit of the last accepted load, so the id is replaced by the one
        // asked for here.
        AdInfo info = Info();
        info.adUnitId = adUnitId;
        if (listener_.displayFailed) listener_.displayFailed(info, "No rewarded advert is ready");
        return;
    }
    slot_ = Slot::Showing;
    watchLeft_ = options_.watchSeconds;
    rewarded_ = false;
    OpenOverlay();
    const AdInfo info = Info();
    if (listener_.displayed) listener_.displayed(info);
    if (revenueHandler_) revenueHandler_(info);
}

void LocalAdvertising::ShowConsentFlowForExistingUser(std::function<void()> onDone) {
    ConsentService::Current().ShowPrivacyOptionsForm(
        [onDone = std::move(onDone)](const std::optional<ConsentError>&) {
            if (onDone) onDone();
        });
}

ServiceOverlay* LocalAdvertising::Overlay() const {
    return overlay_.Get();
}

void LocalAdvertising::OpenOverlay() {
    CloseOverlay();
    if (!Engine::Current()) return;
    ServiceOverlay* overlay = ServiceOverlay::Open("[Advert]", kBackdrop);
    // Close is added first and Learn more second, in step with the button indices 0 and 1 that
    // onPress tells apart.
    overlay->AddButton({0.9f, 0.9f}, {180, 86}, "Close", kCloseFill);
    overlay->AddButton({0.5f, 0.3f}, {380, 108}, "Learn more", kBodyFill);
    overlay->AddText({0.5f, 0.68f}, 96, kTitle, options_.networkName + " advert");
    overlay->AddText({0.5f, 0.58f}, 38, kText, "A stand-in for the advertising network");
    countdown_ = overlay->AddText({0.5f, 0.46f}, 64, kText, CountdownText(watchLeft_));
    overlay->SetFocus(kCloseButton);
    overlay->onPress = [this](int button) {
        if (button == kLearnMoreButton) {
            if (listener_.clicked) listener_.clicked(Info());
            return;
        }
        CloseOverlay();
        // Emptied before closed runs, so that handler can request the next advert at once. Closing
        // before the count-down ends sends closed with no rewardReceived.
        slot_ = Slot::Empty;
        if (listener_.closed) listener_.closed(Info());
    };
    overlay_ = overlay;
}

void LocalAdvertising::CloseOverlay() {
    if (ServiceOverlay* overlay = overlay_.Get()) overlay->Close();
    overlay_ = nullptr;
    countdown_ = nullptr;
}

bool LocalAdvertising::NextLoadFails() {
    // splitmix64: a stream of its own, so adverts never disturb the game's random draws.
    std::uint64_t z = (random_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    z ^= z >> 31;
    // The top 53 bits over 2^53 give a draw in [0, 1), so a failRate of 0 never fails and 1 always
    // does.
    return static_cast<double>(z >> 11) / 9007199254740992.0 < options_.failRate;
}

void LocalAdvertising::Tick(double dt) {
    if (pendingInit_) {
        initialized_ = true;
        // Moved out and cleared before the call, so it runs once and may itself call Initialize
        // again. A load it requests is already counted down by this tick's dt.
        auto done = std::move(pendingInit_);
        pendingInit_ = nullptr;
        done();
    }
    if (slot_ == Slot::Loading) {
        loadLeft_ -= dt;
        if (loadLeft_ <= 0) {
            if (NextLoadFails()) {
                slot_ = Slot::Empty;
                if (listener_.loadFailed) listener_.loadFailed(unitId_, "No fill");
            } else {
                slot_ = Slot::Ready;
                if (listener_.loaded) listener_.loaded(unitId_, Info());
            }
        }
    }
    if (slot_ == Slot::Showing && !rewarded_) {
        watchLeft_ -= dt;
        if (watchLeft_ <= 0) {
            // Set before the handler runs, so one show earns one reward; the slot stays Showing
            // until the overlay's close button is pressed.
            rewarded_ = true;
            if (Text* text = countdown_.Get()) text->SetText("Reward earned");
            if (listener_.rewardReceived) listener_.rewardReceived(Info());
        } else if (Text* text = countdown_.Get()) {
            text->SetText(CountdownText(watchLeft_));
        }
    }
}

}  // namespace engine
