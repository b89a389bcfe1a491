#pragma once

#include <random>
#include <string>
#include <vector>

#include "engine/anim/tween.h"
#include "engine/core/object.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ui/pressable_controls.h"
#include "game/ui/ui_base.h"

namespace UISystem {

/// The home screen (screen Home), the bottom of the stack: the player's avatar wearing the
/// selected head and wings, the player's name, a wave of bars behind them, and Play, Settings and
/// Shop.
class UIHome : public UIBase {
public:
    engine::Ref<ButtonEffect> PlayButton;
    engine::Ref<ButtonEffect> SettingButton;
    engine::Ref<ButtonEffect> ShopButton;
    engine::Ref<ButtonEffect> NameButton;
    engine::Ref<engine::RectTransform> PlayerRect;    // the avatar
    engine::Ref<engine::RectTransform> EyeRect;       // the avatar's eyes
    engine::Ref<engine::RectTransform> LineTemplate;  // one bar of the wave
    engine::Ref<engine::InputField> NameInput;
    engine::Ref<engine::Text> NameText;
    /// One object per head and per wing, indexed by HeadID and WingID.
    std::vector<engine::Ref<engine::GameObject>> Hats;
    std::vector<engine::Ref<engine::GameObject>> Wings;

    static constexpr float kReferenceWidth = 1920;
    static constexpr float kBarWidth = 68;
    static constexpr float kBarSeconds = 0.2f;
    static constexpr float kFirstMusicDelay = 2.5f;

    /// round(1920 / width), halves to the even number: the wave has one bar more than this.
    static int WaveCount(float templateWidth);

    void Initialize() override;
    void ShowInside() override;
    void ShowFirst() override;
    void ShowNotFirst() override;
    void HideInside() override;
    /// Reduced motion switched while the screen is shown (from the accessibility panel over it)
    /// takes effect at once.
    void Update() override;
    void OnDestroy() override;

    const std::vector<engine::Ref<engine::RectTransform>>& LineRects() const { return lineRects; }
    /// The height each bar rose to at the last showing.
    const std::vector<float>& LineHeights() const { return lineHeights; }

private:
    void BuildWave();
    void StartWave();
    void StopWave();
    void StartAvatar();
    void StopAvatar();
    void ShowLooks();
    void OnPlay();
    void OnSetting();
    void OnShop();
    void OnName();
    void OnNameEntered(const std::string& name);
    void SetBarHeight(std::size_t bar, float height);

    engine::Sequence playerTween;  // the body's shakes
    engine::Sequence eyeTween;
    std::vector<engine::Ref<engine::RectTransform>> lineRects;
    std::vector<engine::Tween> lineTweens;
    std::vector<float> lineHeights;
    engine::Sequence lineGrow_;
    engine::Sequence music_;
    // The wave and the eyes draw from a source of their own, so that how long the player stays
    // on the home screen changes nothing in the runs that follow.
    std::minstd_rand random_{20261226};
    bool nameOpen_ = false;
    bool stillWave_ = false;  // the wave was started with reduced motion
};

}  // namespace UISystem
