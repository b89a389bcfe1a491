#pragma once

// The sequencer of one run. Creation (Awake) takes the song, one hazard per record from the
// pools, prepares each and holds the song paused at 0. From the first move on, the song's
// position is the clock: every frame each hazard is classified against it and started (sought to
// the time since its window opened, then played), ended or reset, all ends before all starts.
// The controller talks to the player, the score and the screens only through the event bus.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/tween.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/charts/season_id.h"
#include "game/charts/song_data.h"
#include "game/core/event_payload.h"
#include "game/run/note_base_gameplay.h"

namespace engine {
class AudioSource;
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace ZorvatGameplay {

class NoteControllerGameplay : public engine::Behaviour {
public:
    /// Plays the song; its position in seconds (the song time) is the run's clock.
    engine::Ref<engine::AudioSource> AudioSource;
    /// The run's background picture.
    engine::Ref<engine::SpriteRenderer> Background;
    /// The end point's object, switched off until 1.5 s after the song is over.
    engine::Ref<engine::GameObject> EndPointGameplay;
    /// A song of the scene's own (the tutorial's chart), played instead of the current song.
    std::shared_ptr<const ZorvatGameplay::SongData> SceneSong;

    /// The current song; set once at creation (none when the song id names no song).
    const std::shared_ptr<const ZorvatGameplay::SongData>& SongData() const { return songData; }
    /// The run's hazards in chart order, less those dropped at checkpoints and revives.
    const std::vector<engine::Ref<NoteBaseGameplay>>& GameplayNotes() const { return gameplayNotes; }

    /// The song (and season) the next runs play instead of the catalogue's current song and the
    /// current season: for runs started from the command line. A null song clears it.
    static void SetRunSong(std::shared_ptr<const ZorvatGameplay::SongData> song,
                           std::optional<SeasonID> season = std::nullopt);
    /// The same with a song of the catalogue, by id, leaving the stored current song alone.
    static void SetRunSong(std::string songID, std::optional<SeasonID> season = std::nullopt);
    /// Back to the catalogue's current song and the current season.
    static void ClearRunSong() { SetRunSong(std::shared_ptr<const ZorvatGameplay::SongData>()); }
    /// The song the current (or next) run plays: the command line's song when one is set, else the
    /// catalogue's current song; none when the id names no song.
    static std::shared_ptr<const ZorvatGameplay::SongData> RunSong();
    /// True once a run found no song for the current song id (and asked the game to quit).
    static bool SongMissing() { return _songMissing; }

    /// The run's clock in seconds: the song's position less the player's calibrated offsets, so
    /// that hazards meet the song where the player hears and sees it; 0 without an audio player.
    float SongTime() const;
    /// Puts the paused song at `seconds` before the first move, like a revive puts it at a
    /// checkpoint: the run starts there, and a revive before any checkpoint comes back there.
    void StartAt(float seconds);
    /// Where a revive puts the song: the run's start until a checkpoint is reached, then the last
    /// checkpoint.
    float SaveTime() const { return currentSaveTime; }
    /// Song position less song time: the player's calibrated offsets, read at creation.
    float ClockOffset() const { return clockOffset; }
    /// An offset for the runs made from now on in place of the player's calibration (a replay's,
    /// recorded with the run); none: the player's again.
    static void SetClockOffset(std::optional<float> seconds) { _clockOffset = seconds; }
    /// The run's season, as chosen at creation.
    SeasonID Season() const { return season; }

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    // Listeners of the event bus.
    void OnPlayerFirstMove();
    void OnPlayerCanRevive();
    void SuccessReviveADS();
    void OnPlayerEndGame();
    void OnSetSaveTime(const EventPayload& payload);
    void OnVolumeChange();
    void OnPauseGameplay();
    void OnContinueGameplay();
    void OnStartUnloadingGameplay();
    void TimeSurvivorCheckUI();

    /// Classifies one hazard at song time `timestamp` into the three action lists.
    void CalculateNotes(float timestamp, NoteBaseGameplay* note);

private:
    enum class ActionKind : std::uint8_t { Start, End, SetState };
    // A deferred call: one hazard and the song time at which it was classified.
    struct DeferredAction {
        ActionKind kind;
        NoteBaseGameplay* note;
        float timestamp;
        NoteState state;
    };

    void Listen(bool on);
    void Run(const DeferredAction& action) const;
    float ClipLength() const;
    void SetSongTime(float seconds) const;
    void PauseRhythmNotes() const;
    void EmitTimeSurvivor(int seconds) const;
    void StartRevive(bool advert);
    void ReviveRewindStep();
    void ReviveRewindDone(bool advert);
    void ReviveFinish(bool advert);
    void KillTimers();

    std::shared_ptr<const ZorvatGameplay::SongData> songData;
    std::shared_ptr<const NoteDataList> records;  // keeps the records alive across a catalogue refresh
    std::vector<engine::Ref<NoteBaseGameplay>> gameplayNotes;
    float clockOffset = 0;  // song position minus song time, read once per run
    float currentSaveTime = 0;
    SeasonID season{};
    float maxTimeSurvivor = 0;
    bool firstPlay = false;
    bool isPlay = false;
    bool playBackward = false;
    std::vector<DeferredAction> startActions, endActions, completedActions;
    engine::Tween reviveTimer;
    engine::Tween reviveWaitTimer;
    engine::Tween endPointTimer;
    std::string endEventName;  // room for "Play_lose_" + id + seconds, made when the run is built
    bool listening = false;

    static inline std::shared_ptr<const ZorvatGameplay::SongData> _runSong;
    static inline std::optional<std::string> _runSongID;
    static inline std::optional<SeasonID> _runSeason;
    static inline bool _songMissing = false;
    static inline std::optional<float> _clockOffset;
};

}  // namespace ZorvatGameplay
