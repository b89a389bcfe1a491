/*
 * Animates the home screen and routes its buttons to other screens. Initialize clones the bars
 * once; each showing then draws new heights for them, grows them, sets them swinging, loops the
 * avatar's shake and eye movements, and puts on the selected looks. Hiding stops these loops and
 * brings the bars and avatar back to rest. Bars, heights and swings are matched by index, so
 * lineRects and lineHeights must keep the same length. The music is scheduled apart from the
 * animations, and the name field has its own open flag that decides whether an entered text
 * counts.
 */
#include "game/screens/ui_home.h"

#include <cmath>
#include <numbers>
#include <random>

#include "engine/anim/tweens.h"
#include "engine/core/game_object.h"
#include "game/core/random_helper.h"
#include "game/prefs/accessibility_pref.h"
#include "game/prefs/cheating_code.h"
#include "game/prefs/pref_controller.h"
#include "game/run/bgm_controller.h"
#include "game/ui/ui_controller.h"

namespace UISystem {

using ZorvatGameplay::BGMController;
using ZorvatGameplay::PrefController;

namespace {

// The eye loop starts and ends here, and StopAvatar returns to it, so consecutive rounds join
// without a jump.
constexpr engine::Vector2 kEyeRest{0, -45};
constexpr int kLowestBar = 150, kHighestBar = 300;  // heights drawn from 150..299
constexpr float kAmplitude = 10, kFrequency = 1, kBarLag = 0.1f;

// The start is passed in instead of being read from the eyes, so every round of the looping
// sequence repeats the same path. The Ref is tested at each step in case the eyes are gone.
engine::Tween MoveEye(const engine::Ref<engine::RectTransform>& eye, engine::Vector2 from, engine::Vector2 to,
                      float duration, engine::Ease ease) {
    engine::Tween move = engine::Tweens::ToVector2([from] { return from; },
                                                   [eye](engine::Vector2 v) {
                                                       if (eye) eye->SetAnchoredPosition(v);
                                                   },
                                                   to, duration);
    move.SetEase(ease);
    return move;
}

}  // namespace

int UIHome::WaveCount(float templateWidth) {
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // widths. A width of 68 gives 1920 / 68 = 28.2, so 28; a width of 768 gives 2.5, which rounds
    // to 2.
    if (!(templateWidth > 0)) return 0;
    // nearbyint rounds to nearest with ties to even in the default mode.
    return static_cast<int>(std::nearbyint(kReferenceWidth / templateWidth));
}

void UIHome::Initialize() {
    BuildWave();
    if (ButtonEffect* b = PlayButton.Get()) b->onClick.Add([this] { OnPlay(); });
    if (ButtonEffect* b = SettingButton.Get()) b->onClick.Add([this] { OnSetting(); });
    if (ButtonEffect* b = ShopButton.Get()) b->onClick.Add([this] { OnShop(); });
    if (ButtonEffect* b = NameButton.Get()) b->onClick.Add([this] { OnName(); });
    if (engine::InputField* input = NameInput.Get()) {
        input->onSubmit.Add([this](const std::string& text) { OnNameEntered(text); });
        input->onEndEdit.Add([this](const std::string& text) { OnNameEntered(text); });
        input->GetGameObject()->SetActive(false);
    }
    if (engine::Text* name = NameText.Get()) name->SetText(PrefController::PlayerName());
    if (TweenSystem::TweenSequence* show = TweenShow.Get()) show->ResetToFromValue();
    UIBase::Initialize();
}

void UIHome::BuildWave() {
    engine::RectTransform* line = LineTemplate.Get();
    if (!line) return;
    const float width = line->SizeDelta().x;
    const int n = WaveCount(width);
    engine::Transform* parent = line->GetGameObject()->Parent()->GetTransform();
    // The bound is inclusive, which gives one bar more than WaveCount. At a width of 68 that is 29
    // bars, the last one 28 * 68 = 1904 units from the template. A width of 0 still makes one bar.
    for (int i = 0; i <= n; ++i) {
        engine::GameObject* copy = engine::Instantiate(*line->GetGameObject(), parent);
        auto* bar = static_cast<engine::RectTransform*>(copy->GetTransform());
        bar->SetAnchoredPosition(line->AnchoredPosition() +
                                 engine::Vector2{static_cast<float>(i) * width, 0});
        // Bars start flat and stay so until StartWave raises them.
        bar->SetSizeDelta({kBarWidth, 0});
        lineRects.emplace_back(bar);
    }
    // Sized once for all showings; StartWave and the swing callbacks index it by bar without
    // further checks.
    lineHeights.assign(lineRects.size(), 0);
    lineTweens.reserve(lineRects.size());
    // The copies are not switched on explicitly, so the template is hidden only after they have
    // been made.
    line->GetGameObject()->SetActive(false);
}

// The index must be below the number of bars, as it is not checked; a bar that no longer exists is
// skipped.
void UIHome::SetBarHeight(std::size_t bar, float height) {
    if (engine::RectTransform* r = lineRects[bar].Get()) r->SetSizeDelta({kBarWidth, height});
}

void UIHome::StartWave() {
    // The previous growth and swings write to the same bars, so they end before new ones are made.
    lineGrow_.Kill();
    for (engine::Tween& t : lineTweens) t.Kill();
    lineTweens.clear();
    const std::size_t count = lineRects.size();
    // One less than the number of bars built, used below only to set how long a swing's clock
    // runs.
    const float n = static_cast<float>(WaveCount(LineTemplate ? LineTemplate->SizeDelta().x : 0));
    // Reduced motion: the bars stand at their heights, still.
    const bool still = ZorvatGameplay::AccessibilityPref::ReducedMotion();
    // Remembered so that Update can tell when the setting has changed since this start.
    stillWave_ = still;
    lineGrow_ = engine::Tweens::NewSequence();
    for (std::size_t i = 0; i < count; ++i) {
        // The distribution includes both of its ends, so the upper one is lowered by 1 to keep 300
        // out.
        lineHeights[i] =
            static_cast<float>(std::uniform_int_distribution<int>(kLowestBar, kHighestBar - 1)(random_));
        if (still) {
            SetBarHeight(i, lineHeights[i]);
            continue;
        }
        engine::Tween grow = engine::Tweens::ToFloat(
            [] { return 0.0f; }, [this, i](float h) { SetBarHeight(i, h); }, lineHeights[i], kBarSeconds);
        grow.SetEase(engine::Ease::Linear);
        // Joined tweens run side by side, so all bars finish growing together and the callback
        // appended below runs after kBarSeconds, not after the sum of the growths.
        lineGrow_.Join(grow);
    }
    if (still) return;
    // Once all have grown, each bar swings ±100 about its height once a second, 0.1 s behind the
    // bar before it, its clock running forwards and backwards over 10·n seconds.
    lineGrow_.AppendCallback([this, count, n] {
        for (std::size_t i = 0; i < count; ++i) {
            // Bar 3 runs its clock from -0.3 to 10 * n - 0.3. Shifting both ends equally leaves
            // the speed the same for every bar, so the lag between neighbours stays constant. The
            // lowest drawn height, 150, swings down to 50, so no bar reaches zero.
            const float lag = -kBarLag * static_cast<float>(i);
            engine::Tween swing = engine::Tweens::ToFloat(
                [lag] { return lag; },
                [this, i](float t) {
                    SetBarHeight(
                        i, lineHeights[i] +
                               kAmplitude * 10 * std::sin(2 * std::numbers::pi_v<float> * kFrequency * t));
                },
                10 * n + lag, 10 * n);
            // The tweened value is the time fed to the sine, so any easing other than linear would
            // make the swing speed up and slow down.
            swing.SetEase(engine::Ease::Linear).SetLoops(-1, engine::LoopType::Yoyo);
            lineTweens.push_back(swing);
        }
    });
}

void UIHome::Update() {
    // StartWave updates stillWave_, so a change of the setting restarts the wave once and not on
    // every frame.
    if (IsShow && ZorvatGameplay::AccessibilityPref::ReducedMotion() != stillWave_) StartWave();
}

void UIHome::StopWave() {
    lineGrow_.Kill();
    for (engine::Tween& t : lineTweens) t.Kill();
    lineTweens.clear();
    for (std::size_t i = 0; i < lineRects.size(); ++i) {
        engine::RectTransform* bar = lineRects[i].Get();
        if (!bar) continue;
        // With reduced motion the bars drop at once, without the shrinking animation.
        if (ZorvatGameplay::AccessibilityPref::ReducedMotion()) {
            SetBarHeight(i, 0);
            continue;
        }
        // A bar may be stopped anywhere in its swing, so it shrinks from its present height and
        // not from lineHeights.
        const float from = bar->SizeDelta().y;
        engine::Tween shrink = engine::Tweens::ToFloat(
            [from] { return from; }, [this, i](float h) { SetBarHeight(i, h); }, 0.0f, kBarSeconds);
        shrink.SetEase(engine::Ease::Linear);
    }
}

void UIHome::StartAvatar() {
    // Hidden or shown again, the avatar must have one loop of each kind; two would write the same
    // scale or position.
    playerTween.Kill();
    eyeTween.Kill();
    if (engine::RectTransform* body = PlayerRect.Get()) {
        playerTween = engine::Tweens::NewSequence();
        playerTween.Append(engine::Tweens::ShakeScale(body, 0.45f,
                                                      {.strength = {0.1f, 0.1f, 0.1f},
                                                       .vibrato = 10,
                                                       .randomness = 90,
                                                       .fadeOut = true,
                                                       .random = &ZorvatGameplay::RandomHelper::Menus()}));
        playerTween.SetLoops(-1);
    }
    if (EyeRect) {
        const engine::Ref<engine::RectTransform> eye = EyeRect;
        const engine::Vector2 left{-45, -90}, right{45, -90}, up{0, 10};
        eyeTween = engine::Tweens::NewSequence();
        // The wait is drawn once, while the sequence is built, so every round repeats it until the
        // next StartAvatar. The movements after it take 2.7 s, making a round between 7.7 and 12.7
        // s long.
        eyeTween.AppendInterval(std::uniform_real_distribution<float>(5, 10)(random_));
        eyeTween.Append(MoveEye(eye, kEyeRest, left, 0.5f, engine::Ease::OutBack));
        eyeTween.AppendInterval(0.5f);
        eyeTween.Append(MoveEye(eye, left, right, 0.5f, engine::Ease::OutBack));
        eyeTween.AppendInterval(0.5f);
        eyeTween.Append(MoveEye(eye, right, up, 0.2f, engine::Ease::OutBack));
        eyeTween.Append(MoveEye(eye, up, kEyeRest, 0.1f, engine::Ease::OutQuad));
        // Four blinks: up, down, up, down.
        engine::Tween blink = MoveEye(eye, kEyeRest, up, 0.1f, engine::Ease::OutQuad);
        // An even number of legs leaves the eyes at kEyeRest, where the next round begins.
        blink.SetLoops(4, engine::LoopType::Yoyo);
        eyeTween.Append(blink);
        eyeTween.SetLoops(-1);
    }
}

void UIHome::StopAvatar() {
    playerTween.Kill();
    eyeTween.Kill();
    // Killing a tween leaves its target wherever it was, so position and scale are put back by
    // hand.
    if (engine::RectTransform* eye = EyeRect.Get()) eye->SetAnchoredPosition(kEyeRest);
    if (engine::RectTransform* body = PlayerRect.Get()) body->SetLocalScale({1, 1, 1});
}

// Takes off whatever is worn before putting on the selection, so at most one hat and one pair of
// wings show. It runs at every showing, which picks up a selection changed in between.
void UIHome::ShowLooks() {
    for (const auto& list : {&Hats, &Wings})
        for (const auto& item : *list)
            if (engine::GameObject* o = item.Get(); o && o->ActiveSelf()) o->SetActive(false);
    // A negative ID becomes a huge unsigned number, fails the size checks below and leaves that
    // slot bare.
    const auto head = static_cast<std::size_t>(PrefController::SelectedHeadID());
    const auto wing = static_cast<std::size_t>(PrefController::SelectedWingID());
    if (head < Hats.size() && Hats[head]) Hats[head]->SetActive(true);
    if (wing < Wings.size() && Wings[wing]) Wings[wing]->SetActive(true);
}

void UIHome::ShowInside() {
    StartWave();
    StartAvatar();
    ShowLooks();
}

void UIHome::ShowFirst() {
    // The theme waits for the splash's sound to end; it does not start once the screen is left.
    music_.Kill();
    // HideInside does not cancel this wait, so IsShow is read when the delay ends, not when it
    // begins.
    music_ = engine::Tweens::NewSequence();
    music_.AppendInterval(kFirstMusicDelay);
    music_.AppendCallback([this] {
        if (IsShow) BGMController::PlayBGMHome();
    });
}

void UIHome::ShowNotFirst() {
    BGMController::PlayBGMHome();
}

void UIHome::HideInside() {
    StopWave();
    StopAvatar();
}

void UIHome::OnPlay() {
    if (!CanClick()) return;
    UIController::ShowUI(PrefController::PlayTutorial() ? GameUI::LoadTutorial : GameUI::Mode, true, 99);
}

void UIHome::OnSetting() {
    if (CanClick()) UIController::ShowUI(GameUI::Setting, false, 99);
}

void UIHome::OnShop() {
    if (CanClick()) UIController::ShowUI(GameUI::Shop, true, 99);
}

void UIHome::OnName() {
    if (!CanClick()) return;
    engine::InputField* input = NameInput.Get();
    if (!input) return;
    input->SetTextWithoutNotify(PrefController::PlayerName());
    input->GetGameObject()->SetActive(true);
    // Set before the field is activated, because OnNameEntered ignores reports while it is false.
    nameOpen_ = true;
    input->ActivateInputField();
}

void UIHome::OnNameEntered(const std::string& name) {
    // Submitting also ends the editing: the second report finds the field closed.
    if (!nameOpen_) return;
    // A text taken as a cheat code is not stored as a name: the field stays open and the label
    // keeps the old name.
    if (ZorvatGameplay::CheatingCode::IsUsingCheatCode(name)) return;
    // Cleared before the field is hidden, so that a report raised by the hiding is ignored.
    nameOpen_ = false;
    if (engine::InputField* input = NameInput.Get()) input->GetGameObject()->SetActive(false);
    if (engine::Text* text = NameText.Get()) text->SetText(name);
    PrefController::PlayerName(name);
}

void UIHome::OnDestroy() {
    // The growth, swing and music callbacks capture this screen directly, not through a Ref, so
    // they must end before it goes away.
    lineGrow_.Kill();
    for (engine::Tween& t : lineTweens) t.Kill();
    playerTween.Kill();
    eyeTween.Kill();
    music_.Kill();
}

}  // namespace UISystem
