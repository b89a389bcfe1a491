/*
 * Runs the hazards of a song in step with its audio. Awake() picks the song and prepares one
 * pooled hazard per record; Update() then compares the song time with each life window and starts
 * or ends hazards. The audio position is the clock for these decisions, while the flags isPlay,
 * firstPlay and playBackward, set by the event listeners, decide whether they are made. A revive
 * passes through StartRevive(), ReviveRewindStep(), ReviveRewindDone() and ReviveFinish(), after
 * which the run waits for a first move again.
 */
#include "game/run/note_controller_gameplay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/sprite_renderer.h"
#include "engine/services/device.h"
#include "game/ads/corvane_bridge.h"
#include "game/ads/statistics_events.h"
#include "game/charts/song_description.h"
#include "game/core/event_system_helper.h"
#include "game/core/screen_helper.h"
#include "game/core/sprite_collider_helper.h"
#include "game/player/player.h"
#include "game/prefs/offset_pref.h"
#include "game/prefs/practice_pref.h"
#include "game/prefs/pref_controller.h"
#include "game/run/gameplay_color.h"
#include "game/run/pool_helper.h"
#include "game/tween/dot_helper.h"

namespace ZorvatGameplay {

using Events = EventSystemHelper;
using TweenSystem::DOTHelper;

namespace {

// Counted in samples, so its length depends on the clip: at 44100 Hz it is about 23 milliseconds.
constexpr std::int64_t kEndMarginSamples = 1000;
constexpr float kEndPointDelay = 1.5f;
constexpr float kRewindSeconds = 3;
// Song seconds taken back per second of rewind. Three seconds cover at most about 7.5 seconds of
// song; ReviveRewindDone() jumps over whatever is left.
constexpr float kRewindSpeed = 2.5f;
// Seconds after the checkpoint: a hazard whose window closes within them is dropped from the
// revived run.
constexpr float kReviveDropWindow = 3;
constexpr float kReviveWaitSeconds = 0.25f;

}  // namespace

// A null song clears the season as well, so the next run falls back to the stored preferences for
// both.
void NoteControllerGameplay::SetRunSong(std::shared_ptr<const ZorvatGameplay::SongData> song,
                                        std::optional<SeasonID> season) {
    _runSong = std::move(song);
    _runSongID.reset();
    _runSeason = _runSong ? season : std::nullopt;
}

// The song object has to be cleared, because RunSong() prefers it to an id.
void NoteControllerGameplay::SetRunSong(std::string songID, std::optional<SeasonID> season) {
    _runSong.reset();
    _runSongID = std::move(songID);
    _runSeason = season;
}

// A song object wins over an id, and an id over the song kept in the preferences.
std::shared_ptr<const ZorvatGameplay::SongData> NoteControllerGameplay::RunSong() {
    return _runSong ? _runSong
                    : SongDescription::GetSongData(_runSongID.value_or(PrefController::CurrentSongID()));
}

// With a clockOffset of 0.1, an audio position of 5.0 reads as song time 4.9. Without a source the
// time is 0.
float NoteControllerGameplay::SongTime() const {
    const engine::AudioSource* audio = AudioSource.Get();
    return audio ? audio->Position() - clockOffset : 0;
}

// The inverse of SongTime(), except that the audio position stops at 0: asking for 0 with an
// offset of -0.1 leaves the song time at 0.1.
void NoteControllerGameplay::SetSongTime(float seconds) const {
    if (engine::AudioSource* audio = AudioSource.Get())
        audio->SetPosition(std::max(seconds + clockOffset, 0.0f));
}

// Returns 0 without a song or clip; callers test for that before they divide by it.
float NoteControllerGameplay::ClipLength() const {
    return songData && songData->SongClip() ? songData->SongClip()->Length() : 0;
}

// Works only before the first move and outside a rewind. The start also becomes the checkpoint, so
// a revive with no later save returns here and not to 0.
void NoteControllerGameplay::StartAt(float seconds) {
    if (firstPlay || playBackward) return;
    currentSaveTime = seconds;
    SetSongTime(seconds);
}

// ---------------------------------------------------------------------------------------------
// Creation

void NoteControllerGameplay::Awake() {
    // Every run draws from the engine's seed afresh, whatever drew before it (the menus, an
    // earlier run), so that a run is replayed from its seed, its chart and its input alone.
    if (const engine::Engine* engine = engine::Engine::Current())
        engine::Random::Seed(engine->Options().seed);
    songData = SceneSong ? SceneSong : RunSong();
    clockOffset = _clockOffset.value_or(OffsetPref::ClockOffsetSeconds());
    // Listening begins before the song is checked, so a listener can be called with no song; those
    // that use songData test it first.
    Listen(true);
    if (!songData) {
        // Until the menus exist there is nowhere to go back to: the game ends.
        const std::string songID = _runSongID.value_or(PrefController::CurrentSongID());
        engine::Log::Error("No song with the id \"" + songID + "\" in the catalogue.");
        _songMissing = true;
        engine::Device::Quit();
        return;
    }
    // The hazards keep plain pointers to these records, so `records` has to hold them for as long
    // as the hazards are in use.
    records = songData->SharedNoteDatas();
    // Takes the capacity now for the buffer that OnPlayerEndGame() hands to PlayLose().
    if (songData->SongID()) endEventName.reserve(StatisticsEvents::NameCapacity(songData->SongID()->size()));

    season = _runSeason.value_or(PrefController::CurrentSeasonID());
    // A season without colours does not stop the run: default colours are used and a warning is
    // logged.
    const SeasonColor* colors = GameplayColor::GetColor(season);
    const SeasonColor seasonColor = colors ? *colors : SeasonColor{};
    if (!colors)
        engine::Log::Warning("No season colours for season " + std::to_string(static_cast<int>(season)) +
                             ".");
    if (engine::SpriteRenderer* background = Background.Get()) {
        background->SetSprite(seasonColor.Background);
        SpriteColliderHelper::AutoFit(background, ScreenHelper::Size(), 1.05f);
    }

    gameplayNotes.reserve(records->size());
    for (const auto& record : *records) {
        NoteBaseGameplay* note = PoolHelper::Get(record->NoteID, GetTransform());
        if (!note) continue;  // a kind without a template yet: left out of the run
        // Colours go in before the record, because preparing with the record ends in the kind's
        // own Prepare(), which colours the parts.
        note->Prepare(seasonColor);
        note->Prepare(*record);
        // Hides the root even of a kind that leaves it shown, until Update() reaches its window.
        note->GetGameObject()->SetActive(false);
        gameplayNotes.emplace_back(note);
    }
    // In one frame a hazard adds at most one entry to each list, so this capacity spares Update()
    // from allocating.
    startActions.reserve(gameplayNotes.size());
    endActions.reserve(gameplayNotes.size());
    completedActions.reserve(gameplayNotes.size());

    // Save marks are sent as a share of the song: a save at 30 seconds of a 120-second clip gives
    // 0.25.
    const float length = ClipLength();
    for (const auto& ref : gameplayNotes) {
        const NoteBaseGameplay* note = ref.Get();
        if (note && note->NoteData->NoteID == NoteID::Save)
            Events::EmitEvent(Events::SetSaveIconUI,
                              {length > 0 ? note->NoteData->Timestamp / length : 0.0f});
    }

    // The source is loaded but held paused; OnPlayerFirstMove() is what sets it going.
    if (engine::AudioSource* audio = AudioSource.Get()) {
        audio->SetPlayOnStart(false);
        audio->SetClip(songData->SongClip());
        audio->SetVolume(PrefController::Volume());
        audio->Pause();
    }
    isPlay = false;
}

// The early return keeps a repeated call from registering the same listeners twice.
void NoteControllerGameplay::Listen(bool on) {
    if (on == listening) return;
    listening = on;
    Events::SetListening(on, Events::PlayerFirstMove, this, &NoteControllerGameplay::OnPlayerFirstMove);
    Events::SetListening(on, Events::PlayerCanRevive, this, &NoteControllerGameplay::OnPlayerCanRevive);
    Events::SetListening(on, Events::SuccessReviveADS, this, &NoteControllerGameplay::SuccessReviveADS);
    Events::SetListening(on, Events::PlayerEndGame, this, &NoteControllerGameplay::OnPlayerEndGame);
    Events::SetListening(on, Events::SetSaveTime, this, &NoteControllerGameplay::OnSetSaveTime);
    Events::SetListening(on, Events::VolumeChange, this, &NoteControllerGameplay::OnVolumeChange);
    Events::SetListening(on, Events::PauseGameplay, this, &NoteControllerGameplay::OnPauseGameplay);
    Events::SetListening(on, Events::ContinueGameplay, this, &NoteControllerGameplay::OnContinueGameplay);
    Events::SetListening(on, Events::StartUnloadGameplay, this,
                         &NoteControllerGameplay::OnStartUnloadingGameplay);
    Events::SetListening(on, Events::TimeSurvivorCheckUI, this, &NoteControllerGameplay::TimeSurvivorCheckUI);
}

// The listeners are registered with `this`, so they must go before the controller does.
// endPointTimer is killed apart from KillTimers(), which StartRevive() calls too and which leaves
// it alone.
void NoteControllerGameplay::OnDestroy() {
    Listen(false);
    KillTimers();
    endPointTimer.Kill(false);
}

// ---------------------------------------------------------------------------------------------
// Every frame

void NoteControllerGameplay::Update() {
    engine::AudioSource* audio = AudioSource.Get();
    if (!audio || !songData) return;

    // End of song. A frame rate so low that no frame falls within the margin would let the song
    // run out unnoticed: a source that stopped by itself while the run plays counts as the end too.
    const std::shared_ptr<engine::AudioClip>& clip = audio->Clip();
    if (isPlay && clip) {
        const std::int64_t last = clip->Samples() - kEndMarginSamples;
        if (audio->PositionSamples() >= last || !audio->IsPlaying()) {
            audio->Pause();
            // Clearing isPlay also keeps this branch from running again on the next frame and
            // starting a second timer.
            isPlay = false;
            // The callback gets its own reference to the end point, so it needs nothing of the
            // controller when the delay is over.
            const engine::Ref<engine::GameObject> endPoint = EndPointGameplay;
            endPointTimer = DOTHelper::AddTweener(kEndPointDelay);
            endPointTimer.OnComplete([endPoint] {
                if (engine::GameObject* o = endPoint.Get()) o->SetActive(true);
            });
            // A clip shorter than the margin makes `last` negative, hence the floor of 0.
            audio->SetPositionSamples(std::max<std::int64_t>(last, 0));
        }
    }

    const float now = SongTime();
    // The furthest time reached only grows here: rewinding to a checkpoint does not lower it.
    if (maxTimeSurvivor <= now) maxTimeSurvivor = now;

    if (!isPlay || playBackward || !audio->IsPlaying()) return;

    startActions.clear();
    endActions.clear();
    completedActions.clear();
    // All decisions are gathered before one is carried out, so no hazard is switched on or off
    // while the list is still being walked.
    for (const auto& ref : gameplayNotes)
        if (NoteBaseGameplay* note = ref.Get()) CalculateNotes(now, note);
    // The closing hazards go first, then the starts, and the new states are written once all of
    // that is done.
    for (const DeferredAction& action : endActions) Run(action);
    for (const DeferredAction& action : startActions) Run(action);
    for (const DeferredAction& action : completedActions) Run(action);
}

// Queues work only when the state disagrees with the window. For a window from 8.5 to 12, a hazard
// in None is started at 9 and becomes Rhythm; at 12 exactly it is ended and becomes NotExist.
// While the state already fits, nothing is queued.
void NoteControllerGameplay::CalculateNotes(float timestamp, NoteBaseGameplay* note) {
    const NoteState state = note->NoteState;
    // The close is tested before the start, so a window of no length ends without being started.
    if (timestamp >= note->NotExistTimestamp()) {
        // None is accepted as well: when the song time jumps over a whole window, the hazard goes
        // straight to NotExist.
        if (state == NoteState::None || state == NoteState::Rhythm) {
            endActions.push_back({ActionKind::End, note, timestamp, NoteState::NotExist});
            completedActions.push_back({ActionKind::SetState, note, timestamp, NoteState::NotExist});
        }
    } else if (timestamp >= note->StartTimestamp()) {
        if (state == NoteState::None || state == NoteState::NotExist) {
            startActions.push_back({ActionKind::Start, note, timestamp, NoteState::Rhythm});
            completedActions.push_back({ActionKind::SetState, note, timestamp, NoteState::Rhythm});
        }
    } else if (state == NoteState::Rhythm || state == NoteState::NotExist) {
        // Reached when the song time lies before the window of a hazard already started or ended;
        // it is hidden and put back to None.
        startActions.push_back({ActionKind::End, note, timestamp, NoteState::None});
        completedActions.push_back({ActionKind::SetState, note, timestamp, NoteState::None});
    }
}

void NoteControllerGameplay::Run(const DeferredAction& action) const {
    NoteBaseGameplay* note = action.note;
    switch (action.kind) {
        case ActionKind::Start:
            note->GetGameObject()->SetActive(true);
            note->PhaseStart();
            // A frame seldom falls exactly on the start. With a start of 8.5 and a frame at 8.516
            // the sequence begins 0.016 seconds in, so it keeps time with the song.
            note->Goto(action.timestamp - note->StartTimestamp());
            note->Play();
            break;
        case ActionKind::End:
            note->PhaseEnd();
            note->Stop();
            break;
        case ActionKind::SetState:
            note->NoteState = action.state;
            break;
    }
}

// Sends progress at the fixed step as a share of the clip, and only while the song is really
// playing forward.
void NoteControllerGameplay::FixedUpdate() {
    const engine::AudioSource* audio = AudioSource.Get();
    if (!isPlay || playBackward || !audio || !audio->IsPlaying()) return;
    const float length = ClipLength();
    Events::EmitEvent(Events::TimeAudioChange, {length > 0 ? SongTime() / length : 0.0f});
}

// ---------------------------------------------------------------------------------------------
// Listeners

void NoteControllerGameplay::OnPlayerFirstMove() {
    // From here on StartAt() is refused and OnContinueGameplay() is accepted.
    firstPlay = true;
    isPlay = true;
    if (engine::AudioSource* audio = AudioSource.Get()) audio->Play();
}

// Once started, a sequence runs by itself, so stopping the song is not enough to hold it. Only
// hazards in Rhythm are within their window and need the pause.
void NoteControllerGameplay::PauseRhythmNotes() const {
    for (const auto& ref : gameplayNotes)
        if (NoteBaseGameplay* note = ref.Get(); note && note->NoteState == NoteState::Rhythm) note->Pause();
}

void NoteControllerGameplay::OnPauseGameplay() {
    isPlay = false;
    PauseRhythmNotes();
    if (engine::AudioSource* audio = AudioSource.Get()) audio->Pause();
}

void NoteControllerGameplay::OnContinueGameplay() {
    // Without a first move there is nothing to resume, and going on would start the song before
    // the player has moved. This holds again after a rewind, which clears firstPlay.
    if (!firstPlay) return;
    isPlay = true;
    for (const auto& ref : gameplayNotes)
        if (NoteBaseGameplay* note = ref.Get(); note && note->NoteState == NoteState::Rhythm) note->Play();
    if (engine::AudioSource* audio = AudioSource.Get()) audio->Play();
}

void NoteControllerGameplay::OnSetSaveTime(const EventPayload& payload) {
    currentSaveTime = payload.Get<float>(0);
    // A checkpoint reached in a run that can be lost opens practice from it.
    if (!Player::Practice && songData && songData->SongID())
        PracticePref::AddReached(*songData->SongID(), currentSaveTime);
    // The second value of the event is optional; without it no hazard is taken out of the list
    // below.
    const NoteBaseGameplay* checkpoint =
        payload.Is<NoteBaseGameplay*>(1) ? payload.Get<NoteBaseGameplay*>(1) : nullptr;
    // Once out of the list, the checkpoint is no longer looked at by Update() or by the steps of a
    // revive.
    std::erase_if(gameplayNotes, [checkpoint](const engine::Ref<NoteBaseGameplay>& ref) {
        return checkpoint && ref.Get() == checkpoint;
    });
}

void NoteControllerGameplay::OnVolumeChange() {
    if (engine::AudioSource* audio = AudioSource.Get()) audio->SetVolume(PrefController::Volume());
}

void NoteControllerGameplay::EmitTimeSurvivor(int seconds) const {
    const float length = ClipLength();
    Events::EmitEvent(Events::TimeSurvivorCheck, {seconds, length > 0 ? maxTimeSurvivor / length : 0.0f});
}

// The time reported is the furthest one reached, not the present song time, which may be lower
// after a revive.
void NoteControllerGameplay::OnPlayerEndGame() {
    isPlay = false;
    PauseRhythmNotes();
    EmitTimeSurvivor(StatisticsEvents::WholeSeconds(maxTimeSurvivor));
    if (engine::AudioSource* audio = AudioSource.Get()) audio->Pause();
    // A song without an id of its own is logged under the current song of the preferences.
    if (songData && songData->SongID()) {
        CorvaneBridge::LogEvent(
            StatisticsEvents::PlayLose(endEventName, *songData->SongID(), maxTimeSurvivor));
    } else {
        CorvaneBridge::LogEvent(StatisticsEvents::PlayLose(PrefController::CurrentSongID(), maxTimeSurvivor));
    }
}

void NoteControllerGameplay::TimeSurvivorCheckUI() {
    EmitTimeSurvivor(StatisticsEvents::WholeSeconds(maxTimeSurvivor));
}

void NoteControllerGameplay::OnStartUnloadingGameplay() {
    for (const auto& ref : gameplayNotes) {
        if (NoteBaseGameplay* note = ref.Get()) {
            // The sequence is ended before the release, so that the pool does not take in a hazard
            // that is still animating.
            note->Stop();
            PoolHelper::Release(note->NoteData->NoteID, note);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Revive: a 3-second rewind, the drops, a 0.25-second wait, the rebuild.

void NoteControllerGameplay::OnPlayerCanRevive() {
    StartRevive(false);
}

void NoteControllerGameplay::SuccessReviveADS() {
    StartRevive(true);
}

// Kills without completing, so the closing step of an abandoned revive is not carried out.
void NoteControllerGameplay::KillTimers() {
    reviveTimer.Kill(false);
    reviveWaitTimer.Kill(false);
}

// One timer carries the rewind: its callbacks start it, step it and close it. Timers of an earlier
// revive are killed first, so two rewinds never pull at the song together. `advert` is true when
// the revive came through SuccessReviveADS, and it is handed on to ReviveFinish() to choose the
// event sent.
void NoteControllerGameplay::StartRevive(bool advert) {
    KillTimers();
    // The callbacks hold a Ref and test it, since a timer can fire after the controller is gone.
    const engine::Ref<NoteControllerGameplay> self(this);
    reviveTimer = DOTHelper::AddTweener(kRewindSeconds);
    DOTHelper::Active(reviveTimer, [self, advert] {
        NoteControllerGameplay* c = self.Get();
        if (!c) return;
        c->isPlay = false;
        // Keeps Update() from starting or ending hazards while the song time runs backwards.
        c->playBackward = true;
        if (advert) {
            // The offer paused the song and the hazards; the rewind is heard.
            if (engine::AudioSource* audio = c->AudioSource.Get()) audio->Play();
        }
        for (const auto& ref : c->gameplayNotes) {
            NoteBaseGameplay* note = ref.Get();
            if (!note || note->NoteState != NoteState::Rhythm) continue;
            if (!advert) note->Pause();
            note->PlayBack();
        }
    });
    reviveTimer.OnUpdate([self] {
        if (NoteControllerGameplay* c = self.Get()) c->ReviveRewindStep();
    });
    DOTHelper::Deactive(reviveTimer, [self, advert] {
        if (NoteControllerGameplay* c = self.Get()) c->ReviveRewindDone(advert);
    });
}

// At 60 frames a second a step is about 0.042 seconds. With the checkpoint at 20, a song time of
// 20.03 is less than one step away, so the song lands on 20 exactly and pauses instead of going
// past it. Later calls just hold it there.
void NoteControllerGameplay::ReviveRewindStep() {
    engine::AudioSource* audio = AudioSource.Get();
    if (!audio) return;
    const float step = kRewindSpeed * engine::Time::deltaTime();
    const float now = SongTime();
    if (now <= currentSaveTime || now < currentSaveTime + step) {
        SetSongTime(currentSaveTime);
        audio->Pause();
    } else {
        SetSongTime(now - step);
    }
}

// Sets the checkpoint time whether or not the rewind got that far, so the rest of the revive
// starts from the exact value.
void NoteControllerGameplay::ReviveRewindDone(bool advert) {
    if (engine::AudioSource* audio = AudioSource.Get()) {
        audio->Pause();
        SetSongTime(currentSaveTime);
    }
    // With firstPlay cleared the run stands still until the player moves again.
    firstPlay = isPlay = playBackward = false;
    for (const auto& ref : gameplayNotes) {
        NoteBaseGameplay* note = ref.Get();
        if (!note) continue;
        note->Stop();
        // With the checkpoint at 20, a window from 19.5 to 30 is dropped because it has already
        // opened, and one from 21 to 22.8 because it closes before 23. One from 21 to 24 stays.
        if (note->StartTimestamp() <= currentSaveTime ||
            note->NotExistTimestamp() <= currentSaveTime + kReviveDropWindow)
            PoolHelper::Release(note->NoteData->NoteID, note);
    }
    // This test must match the one above: if they differed, a hazard given back to the pool could
    // stay in the list, or one could leave the list without being released.
    std::erase_if(gameplayNotes, [this](const engine::Ref<NoteBaseGameplay>& ref) {
        const NoteBaseGameplay* note = ref.Get();
        return !note || note->StartTimestamp() <= currentSaveTime ||
               note->NotExistTimestamp() <= currentSaveTime + kReviveDropWindow;
    });
    const engine::Ref<NoteControllerGameplay> self(this);
    reviveWaitTimer = DOTHelper::Deactive(DOTHelper::AddTweener(kReviveWaitSeconds), [self, advert] {
        if (NoteControllerGameplay* c = self.Get()) c->ReviveFinish(advert);
    });
}

void NoteControllerGameplay::ReviveFinish(bool advert) {
    // ReviveRewindDone() killed the sequences, so each remaining hazard builds a new one here and
    // returns to None. This comes before the events, so that their listeners find the hazards
    // ready.
    for (const auto& ref : gameplayNotes)
        if (NoteBaseGameplay* note = ref.Get()) note->Prepare();
    Events::EmitEvent(advert ? Events::PlayerReviveADS : Events::PlayerRevive);
    Events::EmitEvent(Events::CountReviveCheck);
    const float length = ClipLength();
    // FixedUpdate() sends no progress while the run waits, so the checkpoint's share is sent once
    // by hand.
    Events::EmitEvent(Events::TimeAudioChange, {length > 0 ? currentSaveTime / length : 0.0f});
}

}  // namespace ZorvatGameplay
