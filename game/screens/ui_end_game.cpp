/*
 * Shows the result of a run, stores what it earned and leads on to the next screen. ShowInside
 * resets the display and looks up the score keeper; the end of the show sequence then calls
 * ScoreStep, which reads the total, updates the stored best and starts the two count-up tweens.
 * The buttons differ mainly in what they do to the run's song and to the watching flag before they
 * open the unloading or replay screen, because those two settings outlive this screen.
 */
#include "game/screens/ui_end_game.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "game/charts/song_data.h"
#include "game/charts/song_description.h"
#include "game/player/autoplay_bot.h"
#include "game/player/player.h"
#include "game/prefs/finished_pref.h"
#include "game/prefs/player_pref.h"
#include "game/prefs/pref_controller.h"
#include "game/run/note_controller_gameplay.h"
#include "game/run/replay_shelf.h"
#include "game/ui/ui_controller.h"

namespace ZorvatGameplay {

using UISystem::GameUI;
using UISystem::UIController;

// The handlers are added bare, as each button method checks CanClick itself.
void UIEndGame::Initialize() {
    UIBase::Initialize();
    if (UISystem::ButtonEffect* home = HomeButton.Get()) home->onClick.Add([this] { OnHome(); });
    if (UISystem::ButtonEffect* replay = ReplayButton.Get()) replay->onClick.Add([this] { OnReplay(); });
    if (UISystem::ButtonEffect* next = NextButton.Get()) next->onClick.Add([this] { OnNext(); });
    if (UISystem::ButtonEffect* save = SaveReplayButton.Get()) save->onClick.Add([this] { OnSaveReplay(); });
    if (TweenSystem::TweenSequence* show = TweenShow.Get()) {
        show->ResetToFromValue();
        show->EventFinish = TweenSystem::Event::Forward;
        // ScoreStep waits for the sequence to finish, so the count starts once the screen is in
        // place.
        show->OnFinishEvent.Add([this] { ScoreStep(); });
    }
}

// Clears the last showing first: Score() is empty again until ScoreStep runs, and `scoreShown`
// matches the "0" written to the text. Without a run song the title and author stay blank.
void UIEndGame::ShowInside() {
    score.reset();
    scoreShown = 0;
    if (engine::Text* text = ScoreText.Get()) text->SetText("0");
    if (engine::Image* line = ScoreLine.Get()) line->SetFillAmount(0);
    const std::shared_ptr<const SongData> song = NoteControllerGameplay::RunSong();
    if (engine::Text* title = SongName.Get()) title->SetText(song ? song->SongName().value_or("") : "");
    if (engine::Text* author = AuthorName.Get()) author->SetText(song ? song->AuthorName().value_or("") : "");
    if (engine::Text* message = ReplayText.Get()) message->SetText("");
    // Sets the save button's visibility for this showing without waiting for the next frame.
    Update();
    // Looked up anew for each showing, since the keeper belongs to a loaded scene. It may be
    // missing, which counts as no hits here and as a score of 0 in ScoreStep.
    scoreController = engine::SceneManager::FindObjectOfType<ScoreController>();
    const ScoreController* keeper = scoreController.Get();
    if (engine::Text* practice = PracticeText.Get()) {
        // Shown for watched runs as well as practice runs; when both apply, the text for a watched
        // run wins.
        practice->GetGameObject()->SetActive(Player::Practice || AutoplayBot::Watching);
        practice->SetText(AutoplayBot::Watching ? "Watched run: no best score stored"
                                                : "Practice run: no best score stored");
    }
    if (engine::Text* sections = SectionHitsText.Get()) {
        sections->GetGameObject()->SetActive(Player::Practice);
        sections->SetText(SectionHitsLine(keeper ? keeper->SectionHits() : std::vector<int>{}));
    }
    // Without a show sequence there is nothing to wait for.
    if (!UsingTweenShow() || !TweenShow) ScoreStep();
}

// Storing comes before the animation, so leaving the screen during the count loses nothing.
// Practice and watched runs skip the storing but still count up.
void UIEndGame::ScoreStep() {
    const ScoreController* keeper = scoreController.Get();
    if (!keeper) engine::Log::Warning("EndGame: no score keeper in the loaded scenes; the score is 0");
    const int total = keeper ? keeper->GetTotalScore() : 0;
    const float percent = keeper ? keeper->SurvivorPercent : 0;
    score = total;
    if (const std::shared_ptr<const SongData> song = NoteControllerGameplay::RunSong();
        song && !Player::Practice && !AutoplayBot::Watching) {
        // Written only when strictly higher, so an equal score leaves the stored best alone.
        // Health plays no part: a lost run can set a best too.
        if (PlayerPref<int>* best = song->BestScore(); best && best->Get() < total) best->Set(total);
        // A run won by hand (the end point reached with health left) makes the song one to watch.
        const Player* avatar = engine::SceneManager::FindObjectOfType<Player>();
        // The outer condition already rules out a watched run; AnyPlaying also rules out a bot
        // playing without that flag.
        if (avatar && avatar->Heal > 0 && !AutoplayBot::AnyPlaying() && song->SongID())
            FinishedPref::MarkFinished(*song->SongID());
    }

    // The tween callbacks run over later frames, so they hold references and check them on each
    // call instead of using `this` directly.
    const engine::Ref<UIEndGame> self(this);
    // Ends a count still running from before, so that two tweens never write to the same text.
    tweenScore.Kill();
    tweenScore = engine::Tweens::ToInt([] { return 0; },
                                       [self](int value) {
                                           UIEndGame* screen = self.Get();
                                           engine::Text* text = screen ? screen->ScoreText.Get() : nullptr;
                                           // Skips frames on which the whole number has not
                                           // changed, so the text is set only for a new value.
                                           if (!text || value == screen->scoreShown) return;
                                           screen->scoreShown = value;
                                           text->SetText(std::to_string(value));
                                       },
                                       total, kCountSeconds);
    // Even pace over the two seconds: a total of 500 shows about 250 after one second.
    tweenScore.SetEase(engine::Ease::Linear);
    const engine::Ref<engine::Image> line = ScoreLine;
    tweenLine.Kill();
    tweenLine = engine::Tweens::ToFloat([] { return 0.0f; },
                                        [line](float fill) {
                                            if (engine::Image* image = line.Get()) image->SetFillAmount(fill);
                                        },
                                        percent, kCountSeconds);
    tweenLine.SetEase(engine::Ease::InOutCubic);
}

// The first number follows a plain space and later ones a dot, so {4, 1} gives "Hits by section: 4
// · 1". An empty list leaves just the heading.
std::string UIEndGame::SectionHitsLine(const std::vector<int>& hits) {
    std::string line = "Hits by section:";
    for (std::size_t i = 0; i < hits.size(); ++i) line += (i ? " \u00b7 " : " ") + std::to_string(hits[i]);
    return line;
}

// Completing rather than killing the tweens leaves the final score and bar on the screen, and
// Counting() then turns false.
void UIEndGame::HideInside() {
    tweenScore.Complete();
    tweenLine.Complete();
}

void UIEndGame::OnHome() {
    if (!CanClick()) return;
    // Back in the menus, the song the player picks there is the one that plays, by hand.
    NoteControllerGameplay::ClearRunSong();
    AutoplayBot::Watching = false;
    // HideUI names no screen, so both calls have to come before ShowUI, or they would act on the
    // screen just opened.
    UIController::HideUI(false);
    UIController::HideUI(false);
    UIController::ShowUI(GameUI::Unloading, true, 99);
}

// Leaves the run's song and the watching flag as they are, so a watched run is watched again.
void UIEndGame::OnReplay() {
    if (!CanClick()) return;
    UIController::HideUI(false);
    UIController::HideUI(false);
    UIController::ShowUI(GameUI::Replay, true, 99);
}

void UIEndGame::Update() {
    UISystem::ButtonEffect* save = SaveReplayButton.Get();
    if (!save) return;
    engine::GameObject* object = save->GetGameObject();
    // Calls SetActive only when the state differs, as this runs every frame.
    if (object->ActiveSelf() != ReplayShelf::Available()) object->SetActive(ReplayShelf::Available());
}

void UIEndGame::OnSaveReplay() {
    if (!CanClick()) return;
    const std::shared_ptr<const SongData> song = NoteControllerGameplay::RunSong();
    std::string error;
    // The preference's song ID is used only when there is no run song; a run song without an ID
    // passes an empty one.
    const std::optional<std::string> path =
        ReplayShelf::Save(song ? song->SongID().value_or("") : PrefController::CurrentSongID(), error);
    std::string message;
    if (path) {
        message = "Replay saved: " + *path;
        engine::Log::Info("EndGame: replay saved to " + *path);
    } else {
        message = "Replay not saved: " + error;
        engine::Log::Error("EndGame: replay not saved: " + error);
    }
    if (engine::Text* text = ReplayText.Get()) text->SetText(message);
}

// Watching is cleared before the search, so the run is played by hand even when no other song is
// found and this one repeats.
void UIEndGame::OnNext() {
    if (!CanClick()) return;
    // Another song is played, not watched.
    AutoplayBot::Watching = false;
    if (const std::shared_ptr<const SongData> next = SongDescription::GetNextSong()) {
        // The choice is stored before Replay opens, because with the run song cleared the
        // preferences are what names the song.
        PrefController::CurrentSongID(next->SongID().value_or(""));
        PrefController::CurrentSeasonID(SongDescription::GetSeasonID(next->SongMode()));
        // The chosen song replaces a song the command line gave.
        NoteControllerGameplay::ClearRunSong();
    } else {
        engine::Log::Info("EndGame: no other song; Next plays this one again");
    }
    UIController::HideUI(false);
    UIController::HideUI(false);
    UIController::ShowUI(GameUI::Replay, true, 99);
}

}  // namespace ZorvatGameplay
