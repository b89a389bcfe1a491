#pragma once

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "game/charts/song_data.h"

namespace UISystem {

/// One song of a mode's list on the level selection: its title and author, underlined while it
/// is the selected one and bold otherwise.
class UIModeSong : public engine::Behaviour {
public:
    engine::Ref<engine::Text> SongText;
    /// The line drawn under the text while the song is selected.
    engine::Ref<engine::GameObject> Underline;
    std::string SongID;
    std::shared_ptr<const ZorvatGameplay::SongData> SongData;

    /// Takes the song; the text reads "name - author".
    void SetInfo(std::shared_ptr<const ZorvatGameplay::SongData> songData);
    /// Takes another element's song.
    void SetInfo(const UIModeSong& song);
    /// With true the song becomes the current one and is underlined; with false it is bold.
    void SelectedItem(bool value);
    /// Underlined or bold, without touching the preferences.
    void SetUnderline(bool value);
    bool IsUnderlined() const;
};

}  // namespace UISystem
