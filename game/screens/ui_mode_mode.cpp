/*
 * Fills one mode of the level selection with its songs and keeps the shown best score and the
 * current song in step with the focus. Initialize clones an entry for each matching song of the
 * catalogue, or marks the mode as coming when there is nothing to play. After that, a change of
 * song or the selection of the mode writes the preferences and then starts the preview. All score
 * changes go through one tween, which is killed before a new count starts.
 */
#include "game/screens/ui_mode_mode.h"

#include <charconv>
#include <string>

#include "engine/anim/tweens.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/charts/song_description.h"
#include "game/prefs/pref_controller.h"
#include "game/run/bgm_controller.h"
#include "game/screens/ui_mode_song.h"

namespace UISystem {

using ZorvatGameplay::PrefController;

void UIModeMode::Initialize() {
    SetBackground(false);
    if (IsComing) return;
    UIModeScrollSong* list = ScrollSong.Get();
    UIModeSong* songTemplate = SongTemplate.Get();
    // An incomplete set-up is logged and the mode is treated as a coming one, so IsPlayable keeps
    // the other methods away from the missing list.
    if (!list || !list->Content || !songTemplate) {
        engine::Log::Warning("Check ScrollSong and SongTemplate in " + GetGameObject()->Name());
        IsComing = true;
        return;
    }
    // Stays 0 both when the catalogue has no list and when none of its songs belongs to this mode.
    int made = 0;
    if (const auto* songs = ZorvatGameplay::SongDescription::Instance()->SongDatas())
        for (const auto& song : *songs)
            if (song && song->SongMode() == Mode) {
                engine::GameObject* copy =
                    engine::Instantiate(*songTemplate->GetGameObject(), list->Content.Get());
                // Switched on explicitly, so the copy shows even if the template itself is stored
                // inactive.
                copy->SetActive(true);
                copy->GetComponent<UIModeSong>()->SetInfo(song);
                ++made;
            }
    songTemplate->GetGameObject()->SetActive(false);
    // A mode the catalogue has no song for has nothing to play: it stays as a coming one.
    if (made == 0) {
        engine::Log::Warning("No song in mode " + std::to_string(static_cast<int>(Mode)) + " of " +
                             GetGameObject()->Name());
        IsComing = true;
        return;
    }
    // Connected before the list is initialized; OnSongFocused drops any report that comes before
    // the list counts as Initialized.
    list->OnFocusedChanged.Add([this](int index, int previous) { OnSongFocused(index, previous); });
    list->Initialize();
    CountBestScore(kCountSeconds);
}

bool UIModeMode::IsPlayable() const {
    const UIModeScrollSong* list = ScrollSong.Get();
    return !IsComing && list && list->Initialized;
}

UIModeSong* UIModeMode::FocusedSong() const {
    const UIModeScrollSong* list = ScrollSong.Get();
    return list ? list->FocusedSong() : nullptr;
}

// A missing song, missing data or a song without a record all read as 0.
int UIModeMode::BestScoreOf(const UIModeSong* song) {
    const auto* best = song && song->SongData ? song->SongData->BestScore() : nullptr;
    return best ? best->Get() : 0;
}

void UIModeMode::SelectedItem(bool value) {
    // Losing the selection changes nothing; the mode that gains it overwrites the preferences.
    if (!value || !IsPlayable()) return;
    if (const UIModeSong* song = FocusedSong()) PrefController::CurrentSongID(song->SongID);
    PrefController::CurrentSeasonID(SeasonID);
    ZorvatGameplay::BGMController::PlayBGMMode();
}

void UIModeMode::SetBackground(bool value) {
    // Touches the object only when its state would change.
    if (engine::GameObject* background = Background.Get(); background && background->ActiveSelf() != value)
        background->SetActive(value);
}

void UIModeMode::SetCanvasGroup(bool value) {
    if (engine::CanvasGroup* group = CanvasGroup.Get()) {
        group->SetInteractable(value);
        group->SetBlocksRaycasts(value);
    }
}

void UIModeMode::OnSongFocused(int index, int) {
    if (!IsPlayable()) return;
    const auto& songs = ScrollSong->SongElements;
    // Rejects a negative index before the cast to an unsigned type, and any index when the list is
    // empty.
    if (index < 0 || index >= static_cast<int>(songs.size())) return;
    const UIModeSong* song = songs[static_cast<std::size_t>(index)].Get();
    if (song) PrefController::CurrentSongID(song->SongID);
    tweenScore.Kill();
    // Counts from the number on screen: going from a song with 120 to one with 80 runs down from
    // 120 to 80.
    CountBestScore(ShownBestScore(), BestScoreOf(song), kCountSeconds);
    ZorvatGameplay::BGMController::PlayBGMMode();
}

int UIModeMode::ShownBestScore() const {
    const engine::Text* text = BestScoreText.Get();
    if (!text) return 0;
    const std::string& shown = text->GetText();
    int value = 0;
    // Reads the leading digits, so "120" gives 120. When the text does not start with a number, or
    // the number does not fit an int, from_chars leaves value at 0.
    std::from_chars(shown.data(), shown.data() + shown.size(), value);
    return value;
}

void UIModeMode::CountBestScore(float duration) {
    // Stopped where it is, so the new count goes on from the number on screen.
    tweenScore.Kill();
    CountBestScore(ShownBestScore(), BestScoreOf(FocusedSong()), duration);
}

void UIModeMode::CountBestScore(int from, int to, float duration) {
    // Needed here as well, since UIMode::ShowInside calls this overload directly while an earlier
    // count may still be running.
    tweenScore.Kill();
    engine::Text* text = BestScoreText.Get();
    if (!text) return;
    // Written at once, so the old number is gone before the tween's first step.
    text->SetText(std::to_string(from));
    // The tween can outlast the label, so its callback tests a Ref at every step.
    const engine::Ref<engine::Text> target(text);
    tweenScore = engine::Tweens::ToInt([from] { return from; },
                                       [target](int value) {
                                           if (engine::Text* t = target.Get())
                                               t->SetText(std::to_string(value));
                                       },
                                       to, duration);
}

void UIModeMode::OnDestroy() {
    tweenScore.Kill();
}

}  // namespace UISystem
