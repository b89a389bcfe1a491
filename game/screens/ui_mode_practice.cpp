/*
 * Keeps the practice list in step with the song focused in the mode scroll. Update watches for a
 * change of song and calls Refresh, which reloads the reached checkpoints and brings the choice
 * into range; ShowChoice then redraws the arrows and the label. The arrows step the choice through
 * Choose. The choice is only handed over in ApplyToNextRun, so stepping through the list leaves
 * the run settings alone.
 */
#include "game/screens/ui_mode_practice.h"

#include <algorithm>
#include <cmath>

#include "game/player/player.h"
#include "game/prefs/practice_pref.h"
#include "game/run/practice_run.h"
#include "game/screens/ui_mode_mode.h"
#include "game/screens/ui_mode_song.h"
#include "game/sound/sound_manager.h"

namespace UISystem {

using ZorvatGameplay::PracticePref;
using ZorvatGameplay::PracticeRun;

namespace {

// "0:09": whole seconds, as the player reads a song's time.
std::string Clock(float seconds) {
    // Rounds to the nearest second before splitting, so 59.6 becomes 60 and reads "1:00", and a
    // negative time reads "0:00".
    const long whole = std::lround(std::max(0.0f, seconds));
    const long part = whole % 60;
    return std::to_string(whole / 60) + (part < 10 ? ":0" : ":") + std::to_string(part);
}

}  // namespace

void UIModePractice::Awake() {
    if (ToggleEffect* toggle = PracticeToggle.Get())
        toggle->onValueChanged.Add([this](bool) {
            SoundSystem::SoundManager::Play("Button");
            ShowChoice();
        });
    if (ButtonEffect* previous = PreviousButton.Get()) previous->onClick.Add([this] { Choose(chosen - 1); });
    if (ButtonEffect* next = NextButton.Get()) next->onClick.Add([this] { Choose(chosen + 1); });
}

void UIModePractice::OnEnable() {
    // Each showing: a run may have reached new checkpoints.
    Refresh();
}

void UIModePractice::Update() {
    // Compares element pointers only, so the preferences are not read again while the focus stays.
    if (FocusedSong() != shownFor) Refresh();
}

const UIModeSong* UIModePractice::FocusedSong() const {
    const UIModeScrollMode* modes = ScrollMode.Get();
    const UIModeMode* mode = modes ? modes->FocusedMode() : nullptr;
    // A coming or unbuilt mode counts as no song, which Refresh turns into an empty ID and a list
    // with the start entry alone.
    return mode && mode->IsPlayable() ? mode->FocusedSong() : nullptr;
}

void UIModePractice::Refresh() {
    shownFor = FocusedSong();
    const std::string focused = shownFor ? shownFor->SongID : std::string();
    // Compared by ID, not by element: another element with the same song keeps the choice, while a
    // different song goes back to its start.
    if (focused != songID) chosen = 0;
    songID = focused;
    reached = songID.empty() ? std::vector<float>{} : PracticePref::Reached(songID);
    // Must follow the reload of `reached`: with entry 3 chosen and two checkpoints now, EntryCount
    // is 3 and the choice drops to 2. Indexing with chosen - 1 relies on this range.
    chosen = std::clamp(chosen, 0, EntryCount() - 1);
    ShowChoice();
}

void UIModePractice::Choose(int entry) {
    // The arrows pass chosen - 1 or chosen + 1 unchecked; the clamp stops them at both ends.
    chosen = std::clamp(entry, 0, EntryCount() - 1);
    ShowChoice();
}

float UIModePractice::ChosenStartTime() const {
    // Entry 0 has no element in `reached`, so entry 2 reads reached[1]. The label shows that
    // checkpoint time itself, not this start time.
    return chosen == 0 ? 0.0f : PracticePref::StartTime(reached[static_cast<std::size_t>(chosen - 1)]);
}

void UIModePractice::ShowChoice() {
    const bool on = PracticeToggle && PracticeToggle->IsOn();
    if (engine::GameObject* list = Checkpoints.Get()) list->SetActive(on);
    if (ButtonEffect* previous = PreviousButton.Get()) previous->SetInteractable(chosen > 0);
    if (ButtonEffect* next = NextButton.Get()) next->SetInteractable(chosen + 1 < EntryCount());
    if (engine::Text* text = CheckpointText.Get()) {
        if (chosen == 0)
            text->SetText(reached.empty() ? "From the start (no checkpoint reached)" : "From the start");
        else
            text->SetText("Checkpoint " + std::to_string(chosen) + " at " +
                          Clock(reached[static_cast<std::size_t>(chosen - 1)]));
    }
}

void UIModePractice::ApplyToNextRun() const {
    // Without a focused song the run is a normal one even with the switch on, and Clear drops a
    // choice set earlier.
    const bool on = PracticeToggle && PracticeToggle->IsOn() && !songID.empty();
    ZorvatGameplay::Player::Practice = on;
    if (on)
        PracticeRun::Set(songID, ChosenStartTime());
    else
        PracticeRun::Clear();
}

}  // namespace UISystem
