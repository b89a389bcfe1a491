#pragma once

#include <optional>
#include <string>
#include <vector>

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
/// Home leaves the run, Replay plays the song again, Next plays another song; "Save replay",
/// shown while the run's replay can be saved, writes it to the user's data folder. A practice run
/// stores no best and shows its hits by section between checkpoints instead.
class UIEndGame : public UISystem::UIBase {
public:
    static constexpr float kCountSeconds = 2;

    engine::Ref<engine::Image> ScoreLine;
    engine::Ref<engine::Text> ScoreText;
    engine::Ref<engine::Text> SongName;
    engine::Ref<engine::Text> AuthorName;
    /// Shown for a practice run only: that it stores no best score, and the hits of each section.
    engine::Ref<engine::Text> PracticeText;
    engine::Ref<engine::Text> SectionHitsText;
    engine::Ref<UISystem::ButtonEffect> HomeButton;
    engine::Ref<UISystem::ButtonEffect> ReplayButton;
    engine::Ref<UISystem::ButtonEffect> NextButton;
    engine::Ref<UISystem::ButtonEffect> SaveReplayButton;
    /// Where the replay went, or why it did not.
    engine::Ref<engine::Text> ReplayText;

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
    void OnSaveReplay();
    /// Shows "Save replay" while the run's replay can be saved.
    void Update() override;

    /// "Hits by section: 0 · 3 · 2", one number per section between checkpoints.
    static std::string SectionHitsLine(const std::vector<int>& hits);

private:
    engine::Ref<ScoreController> scoreController;
    engine::Tween tweenScore;
    engine::Tween tweenLine;
    std::optional<int> score;
    int scoreShown = 0;
};

}  // namespace ZorvatGameplay
