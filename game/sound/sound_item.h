#pragma once

#include <string>

#include "engine/anim/tween.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "game/sound/config_sound.h"

namespace SoundSystem {

/// A pooled sound player: one entry of the sound list on its own audio source, with the
/// entry's fades and the timer that hands it back when the clip is over. The running fade dies
/// when the item is stopped, deactivated (back in the pool) or destroyed.
class SoundItem : public engine::Behaviour {
public:
    std::string Name;                              // the entry's name while in use; empty in the pool
    engine::Ref<engine::AudioSource> AudioSource;  // on the same object, added on first use
    SoundSystem::ConfigSound ConfigSound;          // the entry being played
    float CurrentSystemVolume = 1;                 // the volume the manager gave it
    bool OnFadeVolume = false;                     // a volume fade is running

    /// Takes the entry and the manager's volume; the source does not play yet.
    void Initialize(const SoundSystem::ConfigSound& config, float currentSystemVolume);
    /// Starts (fading in when the entry says so) and schedules the end of the clip.
    void Play();
    /// Pauses, fading out first when the entry says so.
    void Pause();
    /// Stops, fading out first when the entry says so, and reports the item as done.
    void Stop();
    /// Source volume = the smaller of `volume` and the entry's bound.
    void SetVolume(float volume);
    /// Source volume = the entry's bound when `on`, else 0.
    void SetVolume(bool on);
    void SetPitch(float pitch);
    /// Seconds of playback left: what remains of the clip at the source's pitch; 0 without a clip.
    float Duration() const;
    bool IsPlaying() const;

    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::AudioSource* Source() const { return AudioSource.Get(); }
    void FadeToSilence(bool thenComplete);
    void KillTimers();

    engine::Tween endTimer_;
    engine::Tween fadeOutTimer_;
    engine::Tween fade_;
};

}  // namespace SoundSystem
