#pragma once

#include <optional>

#include "engine/anim/tweens.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/run/score_controller.h"
#include "game/ui/pressable_controls.h"
#include "game/ui/ui_base.h"

namespace ZorvatGameplay {

/// The end of a run: once its show sequence has played, the score counts up from 0 and the bar
/// fills to the share of the song survived; a score above the song's best becomes the best.
/// Home leaves the run, Replay plays the song again, Next plays another song.
class UIEndGame : public UISystem::UIBase {
public:
    static constexpr float kCountSeconds = 2;

    engine::Ref<engine::Image> ScoreLine;
    engine::Ref<engine::Text> ScoreText;
    engine::Ref<engine::Text> SongName;
    engine::Ref<engine::Text> AuthorName;
    engine::Ref<UISystem::ButtonEffect> HomeButton;
    engine::Ref<UISystem::ButtonEffect> ReplayButton;
    engine::Ref<UISystem::ButtonEffect> NextButton;

    /// The score of this showing, once the show sequence has finished; none before.
    std::optional<int> Score() const { return score; }
    /// The score and the bar are still counting up.
    bool Counting() const { return tweenScore.IsActive() || tweenLine.IsActive(); }

    void Initialize() override;
    void ShowInside() override;
    void HideInside() override;

    /// Takes the run's total, stores it when it beats the best, and counts it up.
    void ScoreStep();
    void OnHome();
    void OnReplay();
    void OnNext();

private:
    engine::Ref<ScoreController> scoreController;
    engine::Tween tweenScore;
    engine::Tween tweenLine;
    std::optional<int> score;
    int scoreShown = 0;
};

}  // namespace ZorvatGameplay
