#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "game/ui/pressable_controls.h"
#include "game/ui/scroll_infinite_lists.h"

namespace UISystem {

class UIModeSong;

/// The level selection's practice switch and the list it opens: where a practice run of the
/// focused song starts, from the song's start or from one of the checkpoints the player has
/// reached in that song before ("Reached - <song>"), stepped through with the two arrows. Play
/// hands the choice to the next runs.
class UIModePractice : public engine::Behaviour {
public:
    engine::Ref<UIModeScrollMode> ScrollMode;
    engine::Ref<ToggleEffect> PracticeToggle;
    /// The list, shown while the switch is on.
    engine::Ref<engine::GameObject> Checkpoints;
    engine::Ref<ButtonEffect> PreviousButton;
    engine::Ref<ButtonEffect> NextButton;
    engine::Ref<engine::Text> CheckpointText;

    /// The list's entries for the focused song: 0 is the song's start, i the (i-1)th reached
    /// checkpoint in song order.
    int EntryCount() const { return static_cast<int>(reached.size()) + 1; }
    int Chosen() const { return chosen; }
    void Choose(int entry);
    /// The song time the chosen entry's run starts at (the pre-roll before its checkpoint).
    float ChosenStartTime() const;
    /// Reads the focused song's reached checkpoints again; the choice stays where it still exists.
    void Refresh();
    /// Play: the next runs are practice runs from the chosen entry, or normal runs.
    void ApplyToNextRun() const;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void ShowChoice();
    const UIModeSong* FocusedSong() const;

    std::vector<float> reached;
    std::string songID;
    const UIModeSong* shownFor = nullptr;
    int chosen = 0;
};

}  // namespace UISystem
