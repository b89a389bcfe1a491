/*
 * Drives two looping audio players, one for a fixed theme and one for the current song's clip.
 * LoadInAwake sets both up and subscribes to volume changes, which OnVolumeChange then passes on
 * to both. The static play and stop calls reach the players through the shared instance and leave
 * the volume ramps to DOTHelper, with Play and Stop made from the callbacks handed to it.
 */
#include "game/run/bgm_controller.h"

#include "game/charts/song_data.h"
#include "game/charts/song_description.h"
#include "game/core/event_system_helper.h"
#include "game/prefs/pref_controller.h"
#include "game/tween/dot_helper.h"

namespace ZorvatGameplay {

using TweenSystem::DOTHelper;

void BGMController::LoadInAwake() {
    for (engine::AudioSource* source : {AudioSourceHome.Get(), AudioSourceMode.Get()}) {
        if (!source) continue;
        source->SetPlayOnStart(false);
        source->SetLoop(true);
        source->SetVolume(PrefController::Volume());
    }
    // The menu music lives for the whole game and never stops listening.
    EventSystemHelper::StartListening(EventSystemHelper::VolumeChange, this, &BGMController::OnVolumeChange);
}

void BGMController::OnVolumeChange() {
    const float volume = PrefController::Volume();
    if (engine::AudioSource* s = AudioSourceHome.Get()) s->SetVolume(volume);
    if (engine::AudioSource* s = AudioSourceMode.Get()) s->SetVolume(volume);
}

// The fades start from the stored volume, not the player's current one, and are not
// coordinated: a stop that follows a play at once runs beside it.
void BGMController::FadeIn(engine::AudioSource* source) {
    DOTHelper::Active(DOTHelper::Volume(source, 0, PrefController::Volume(), kFadeTime),
                      [ref = engine::Ref<engine::AudioSource>(source)] {
                          // The callback holds a Ref instead of the raw pointer, so a player that
                          // is gone by the time it runs is skipped.
                          if (ref) ref->Play();
                      });
}

void BGMController::FadeOut(engine::AudioSource* source) {
    DOTHelper::Deactive(DOTHelper::Volume(source, PrefController::Volume(), 0, kFadeTime),
                        [ref = engine::Ref<engine::AudioSource>(source)] {
                            if (ref) ref->Stop();
                        });
}

void BGMController::PlayBGMHome() {
    engine::AudioSource* home = Instance()->AudioSourceHome.Get();
    // A repeated call while the theme sounds must not start another fade from 0 over it.
    if (!home || home->IsPlaying()) return;
    home->SetClip(Instance()->BGMHome);
    FadeIn(home);
}

void BGMController::StopBGMHome() {
    if (engine::AudioSource* home = Instance()->AudioSourceHome.Get()) FadeOut(home);
}

void BGMController::PlayBGMMode() {
    engine::AudioSource* mode = Instance()->AudioSourceMode.Get();
    const auto song = SongDescription::GetSongData(PrefController::CurrentSongID());
    // A song id without data leaves the player as it is, with its present clip and volume.
    if (!mode || !song) return;
    if (mode->Clip() == song->SongClip() && mode->IsPlaying()) return;
    mode->SetClip(song->SongClip());
    FadeIn(mode);
}

void BGMController::StopBGMMode() {
    if (engine::AudioSource* mode = Instance()->AudioSourceMode.Get()) FadeOut(mode);
}

}  // namespace ZorvatGameplay
