#pragma once

#include <memory>
#include <vector>

#include "engine/anim/tweens.h"
#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/core/event_payload.h"
#include "game/core/object_pool.h"
#include "game/tween/tween_alpha_color.h"
#include "game/ui/pressable_controls.h"
#include "game/ui/ui_base.h"

namespace ZorvatGameplay {

/// The run's HUD: the song's progress bar with a tick per checkpoint, the free revives left, the
/// pause button, the song's title (faded out at the first move) and the count-down that resumes a
/// paused run. It opens the end and revive screens when the run asks for them.
class UIGameplay : public UISystem::UIBase {
public:
    /// Layout units the whole song spans on the timeline.
    static constexpr float kTimelineSpan = 622;
    /// Seconds of the resume count-down, from 3 down to 1.
    static constexpr float kCountDownSeconds = 3.5f;

    engine::Ref<UISystem::ButtonEffect> BackButton;  // the pause button
    engine::Ref<engine::Slider> Timeline;
    engine::Ref<engine::RectTransform> TickTemplate;
    engine::Ref<engine::Text> ReviveCount;
    engine::Ref<engine::Text> TimePause;
    engine::Ref<engine::Text> SongName;
    engine::Ref<engine::Text> AuthorName;
    engine::Ref<engine::GameObject> GroupName;
    engine::Ref<TweenSystem::TweenAlpha> GroupNameTween;

    /// Ticks placed during this showing.
    const std::vector<engine::Ref<engine::RectTransform>>& ValidTicks() const { return validTicks; }
    /// The resume count-down is running.
    bool CountingDown() const { return countDown.IsActive(); }

    void Initialize() override;
    void ShowInside() override;
    void HideInside() override;
    void OnDestroy() override;

    void OnTimeAudioChange(const EventPayload& payload);
    void OnPlayerEndGame();
    void OnPlayerCanReviveADS();
    void OnSetSaveIconUI(const EventPayload& payload);
    void OnPlayerCountRevive(const EventPayload& payload);
    void OnStartCountPause();
    void OnPlayerFirstMove();
    void OnPauseGameplay();
    void OnPauseButton();

private:
    void Listen(bool on);
    void StopCountDown();

    // The pool is made for each screen in Initialize and never travels with a copy.
    struct TickPool {
        std::unique_ptr<ObjectPool<engine::RectTransform>> pool;
        TickPool() = default;
        TickPool(const TickPool&) {}
        TickPool& operator=(const TickPool&) { return *this; }
    };
    TickPool ticks;
    std::vector<engine::Ref<engine::RectTransform>> validTicks;
    engine::Tween countDown;
    int countShown = 0;
    bool firstMoveSeen = false;  // the run of this showing has had its first move
    bool listening = false;
};

}  // namespace ZorvatGameplay
