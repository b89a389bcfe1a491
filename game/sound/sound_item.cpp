/*
 * Plays one configured clip on an audio source and reports its end through
 * SoundManager::CompleteSound. Initialize must come first, since it finds the source and copies
 * the settings. Play starts the clip and, unless it loops, schedules timers for the end and the
 * fade-out; Pause, Stop and OnDisable cancel them. One tween, fade_, serves both fading in and
 * fading out, so starting a fade kills the one before it.
 */
#include "game/sound/sound_item.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/anim/tweens.h"
#include "game/sound/sound_manager.h"
#include "game/sound/sound_tools.h"

namespace SoundSystem {

void SoundItem::Initialize(const SoundSystem::ConfigSound& config, float currentSystemVolume) {
    Name = config.Name;
    ConfigSound = config;
    AudioSource = SoundTools::GetOrAddComponent<engine::AudioSource>(GetGameObject());
    engine::AudioSource* source = Source();
    source->SetPlayOnStart(false);
    source->SetClip(config.Clip);
    source->SetPitch(config.Pitch);
    source->SetLoop(config.Loop);
    source->SetVolume(currentSystemVolume);
    CurrentSystemVolume = currentSystemVolume;
    OnFadeVolume = false;
}

void SoundItem::Play() {
    engine::AudioSource* source = Source();
    // A running fade blocks Play as well, so a call made while Pause is fading out is ignored.
    if (!source || source->IsPlaying() || fade_.IsActive()) return;
    if (ConfigSound.FadeIn) {
        fade_.Kill();
        fade_ = SoundTools::Float(
            ConfigSound.FadeInTime,
            [this] {
                SetVolume(0.0f);
                Source()->Play();
                OnFadeVolume = true;
            },
            [this](float step) { SetVolume(std::clamp(step, 0.0f, 1.0f) * CurrentSystemVolume); },
            [this] { OnFadeVolume = false; });
    } else {
        source->Play();
    }
    if (ConfigSound.Loop) return;

    const float duration = Duration();
    if (!std::isfinite(duration)) return;  // a pitch of 0 never reaches the end
    // Timers and the fade-out are tweens with inline callbacks: a sound played during a run
    // allocates nothing.
    endTimer_.Kill(false);
    endTimer_ = SoundTools::Timer(duration, [this] { SoundManager::CompleteSound.Invoke(this); });
    if (ConfigSound.FadeOut) {
        fadeOutTimer_.Kill(false);
        // Starts early enough to reach silence as the clip ends: 2 s left and a 0.5 s fade give
        // 1.5 s. It passes false because endTimer_ already reports the end.
        fadeOutTimer_ =
            SoundTools::Timer(duration - ConfigSound.FadeOutTime, [this] { FadeToSilence(false); });
    }
}

void SoundItem::FadeToSilence(bool thenComplete) {
    fade_.Kill();
    OnFadeVolume = true;
    fade_ = engine::Tweens::ToFloat([this] { return Source()->Volume(); }, [this](float v) { SetVolume(v); },
                                    0.0f, std::max(ConfigSound.FadeOutTime, 0.0f));
    fade_.SetEase(engine::Ease::Linear).OnComplete([this, thenComplete] {
        Source()->Pause();
        OnFadeVolume = false;
        if (thenComplete) SoundManager::CompleteSound.Invoke(this);
    });
    // Without a fade time the tween is finished at once, so the pause and the report need no
    // waiting.
    if (!(ConfigSound.FadeOutTime > 0)) fade_.Complete();
}

void SoundItem::Pause() {
    engine::AudioSource* source = Source();
    if (!source || !source->IsPlaying()) return;
    if (ConfigSound.FadeOut) {
        FadeToSilence(false);
    } else {
        source->Pause();
    }
    // Play schedules both again from what is left of the clip.
    KillTimers();
}

void SoundItem::Stop() {
    engine::AudioSource* source = Source();
    if (!source || !source->IsPlaying()) return;
    // Cancelled before the report, or endTimer_ could announce the same end again.
    KillTimers();
    if (ConfigSound.FadeOut) {
        FadeToSilence(true);
    } else {
        fade_.Kill();
        source->Stop();
        SoundManager::CompleteSound.Invoke(this);
    }
}

void SoundItem::SetVolume(float volume) {
    if (engine::AudioSource* source = Source()) source->SetVolume(std::min(volume, ConfigSound.Volume));
}

void SoundItem::SetVolume(bool on) {
    // On goes to the configured Volume, not to CurrentSystemVolume.
    if (engine::AudioSource* source = Source()) source->SetVolume(on ? ConfigSound.Volume : 0.0f);
}

void SoundItem::SetPitch(float pitch) {
    if (engine::AudioSource* source = Source()) source->SetPitch(pitch);
}

void SoundItem::OnDisable() {
    // A fade or timer left running would keep writing into a pooled or dead source.
    fade_.Kill();
    KillTimers();
    OnFadeVolume = false;
}

void SoundItem::OnDestroy() {
    fade_.Kill();
    KillTimers();
}

void SoundItem::KillTimers() {
    endTimer_.Kill(false);
    fadeOutTimer_.Kill(false);
}

// Gives the real seconds left, not the clip length: a 6 s clip at position 2 with pitch 2 gives 2
// s. A missing source or clip gives 0.
float SoundItem::Duration() const {
    const engine::AudioSource* source = Source();
    if (!source || !source->Clip()) return 0;
    if (source->Pitch() <= 0) return std::numeric_limits<float>::infinity();
    // What is left of the clip, played at the pitch.
    return (source->Clip()->Length() - source->Position()) / source->Pitch();
}

bool SoundItem::IsPlaying() const {
    const engine::AudioSource* source = Source();
    return source && source->IsPlaying();
}

}  // namespace SoundSystem
