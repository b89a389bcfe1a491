#pragma once

#include "engine/anim/tween.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "game/charts/season_id.h"
#include "game/charts/song_mode.h"
#include "game/ui/scroll_infinite_lists.h"

namespace UISystem {

class UIModeSong;

/// One mode of the level selection: a difficulty drawn in a season's colours, with the vertical
/// list of its songs and the best score of the focused one. A mode marked as coming has no songs
/// and no Play. Every field but the count-up is set in the screen's template.
class UIModeMode : public engine::Behaviour {
public:
    bool IsComing = false;
    ZorvatGameplay::SongMode Mode = ZorvatGameplay::SongMode::Easy;
    ZorvatGameplay::SeasonID SeasonID = ZorvatGameplay::SeasonID::Spring;
    /// Shown while the mode is focused.
    engine::Ref<engine::GameObject> Background;
    engine::Ref<UIModeScrollSong> ScrollSong;
    /// Copied once per song of the mode; it lies outside the song list's content.
    engine::Ref<UIModeSong> SongTemplate;
    /// Always a whole number.
    engine::Ref<engine::Text> BestScoreText;
    engine::Ref<engine::CanvasGroup> CanvasGroup;

    static constexpr float kCountSeconds = 0.5f;

    /// Makes one song element per song of the catalogue in this mode, in catalogue order, builds
    /// the song list and counts the best score up to the first song's.
    void Initialize();
    /// With true the mode's focused song and its season become the current ones and the preview
    /// starts; with false nothing happens. Ignored for a coming mode or before the songs are built.
    void SelectedItem(bool value);
    void SetBackground(bool value);
    /// Whether the mode takes input (interactive and receiving touches).
    void SetCanvasGroup(bool value);
    /// Counts the best score display from the number it shows to the focused song's best score.
    void CountBestScore(float duration);
    /// Counts it from `from` to `to`.
    void CountBestScore(int from, int to, float duration);
    /// The number the best score display shows.
    int ShownBestScore() const;
    /// A song's best score, 0 without one.
    static int BestScoreOf(const UIModeSong* song);
    UIModeSong* FocusedSong() const;
    /// Not coming, and its song list is built.
    bool IsPlayable() const;

    void OnDestroy() override;

private:
    void OnSongFocused(int index, int previous);

    engine::Tween tweenScore;
};

}  // namespace UISystem
