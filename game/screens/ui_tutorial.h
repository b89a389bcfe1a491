#pragma once

#include "engine/anim/tween.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/player/side_input.h"
#include "game/tween/tween_alpha_color.h"
#include "game/tween/tween_sequence.h"
#include "game/ui/ui_base.h"

namespace ZorvatGameplay {

/// The tutorial scene's overlay (screen Tutorial): a circling hand over the steering half and a
/// tapping hand over the dashing half (mirrored by the LeftControl setting) while the player's
/// input is off. Once the show animation has finished, a tap anywhere hands control over; five
/// seconds later the tutorial text shows and "ShowEndPointTutorial" asks the scene for its end
/// point.
class UITutorial : public UISystem::UIBase {
public:
    engine::Ref<engine::RectTransform> HandMove;
    engine::Ref<engine::RectTransform> HandDash;
    /// The steering half.
    engine::Ref<engine::RectTransform> SideMove;
    /// The dashing half.
    engine::Ref<engine::RectTransform> SideDash;
    /// The pulse under the dashing hand, played by switching it on. The UI is drawn over every
    /// camera, so it is an object of looping UI tweens rather than a world particle effect.
    engine::Ref<engine::GameObject> DashParticle;
    engine::Ref<engine::GameObject> TutorialText;
    /// The full-screen button that hands over to the player; hidden until the show animation ends.
    engine::Ref<engine::Button> HideAll;
    /// Fades of the two halves.
    engine::Ref<TweenSystem::TweenAlpha> TweenSideMove;
    engine::Ref<TweenSystem::TweenAlpha> TweenSideDash;

    /// Radius of the steering hand's circle and its quarter turn, in seconds.
    static constexpr float kHandRadius = 45, kQuarterTurnSeconds = 0.5f;
    /// Seconds from the hand-over to the text and the end point.
    static constexpr float kEndPointDelay = 5;
    /// Width of each half, in canvas units.
    static constexpr float kSideWidth = 960;

    /// Lays a half out on the right or left edge, or over the whole screen for None.
    static void SetSide(engine::RectTransform* sideRect, SideInput side);
    /// Moves `rect` from `startPosition` to `endPosition` in `duration` seconds (out-cubic), then
    /// jumps back and repeats for ever.
    static engine::Tween Move(engine::RectTransform* rect, engine::Vector2 startPosition,
                              engine::Vector2 endPosition, float duration);

    void Initialize() override;
    void ShowInside() override;
    void HideInside() override;

    /// The tap on HideAll.
    void OnHideAll();

private:
    void StartHandMove();
    void StopHands();
    static void SetInput(bool value);

    engine::Tween tweenHandMove;
    engine::Tween tweenHandDash;
    float handAngle = 0;
};

}  // namespace ZorvatGameplay
