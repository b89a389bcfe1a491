/*
 * Holds one song of a mode's list and draws its selection as either bold text or an underline.
 * SelectedItem also stores the song as the current one, while SetUnderline changes the look alone.
 */
#include "game/screens/ui_mode_song.h"

#include <utility>

#include "engine/core/game_object.h"
#include "game/prefs/pref_controller.h"

namespace UISystem {

void UIModeSong::SetInfo(std::shared_ptr<const ZorvatGameplay::SongData> songData) {
    SongData = std::move(songData);
    // Missing data or a missing ID empties SongID, so the former song's ID does not stay behind.
    SongID = SongData && SongData->SongID() ? *SongData->SongID() : std::string();
    if (engine::Text* text = SongText.Get(); text && SongData)
        text->SetText(SongData->SongName().value_or("") + " - " + SongData->AuthorName().value_or(""));
}

// Shares the other element's data; this element's text is left unchanged.
void UIModeSong::SetInfo(const UIModeSong& song) {
    SongData = song.SongData;
    SongID = song.SongID;
}

void UIModeSong::SelectedItem(bool value) {
    if (value) ZorvatGameplay::PrefController::CurrentSongID(SongID);
    SetUnderline(value);
}

void UIModeSong::SetUnderline(bool value) {
    if (engine::Text* text = SongText.Get()) text->SetBold(!value);
    if (engine::GameObject* line = Underline.Get(); line && line->ActiveSelf() != value)
        line->SetActive(value);
}

bool UIModeSong::IsUnderlined() const {
    const engine::GameObject* line = Underline.Get();
    return line && line->ActiveSelf();
}

}  // namespace UISystem
