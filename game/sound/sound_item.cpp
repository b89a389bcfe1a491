#include "game/sound/sound_item.h"

#include <algorithm>
#include <cmath>
#include <limits>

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
    StopRoutine(endTimer_);
    endTimer_ =
        StartRoutine(SoundTools::Delay(duration, [this] { SoundManager::CompleteSound.Invoke(this); }));
    if (ConfigSound.FadeOut) {
        StopRoutine(fadeOutTimer_);
        fadeOutTimer_ = StartRoutine(
            SoundTools::Delay(duration - ConfigSound.FadeOutTime, [this] { FadeToSilence(false); }));
    }
}

void SoundItem::FadeToSilence(bool thenComplete) {
    fade_.Kill();
    fade_ = SoundTools::Float(
        Source()->Volume(), 0.0f, ConfigSound.FadeOutTime, [this] { OnFadeVolume = true; },
        [this](float v) { SetVolume(v); },
        [this, thenComplete] {
            Source()->Pause();
            OnFadeVolume = false;
            if (thenComplete) SoundManager::CompleteSound.Invoke(this);
        });
}

void SoundItem::Pause() {
    engine::AudioSource* source = Source();
    if (!source || !source->IsPlaying()) return;
    if (ConfigSound.FadeOut) {
        FadeToSilence(false);
    } else {
        source->Pause();
    }
    if (!ConfigSound.Loop) StopRoutine(endTimer_);
}

void SoundItem::Stop() {
    engine::AudioSource* source = Source();
    if (!source || !source->IsPlaying()) return;
    if (!ConfigSound.Loop) StopRoutine(endTimer_);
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
    if (engine::AudioSource* source = Source()) source->SetVolume(on ? ConfigSound.Volume : 0.0f);
}

void SoundItem::SetPitch(float pitch) {
    if (engine::AudioSource* source = Source()) source->SetPitch(pitch);
}

void SoundItem::OnDisable() {
    // A fade left running would keep writing into a pooled or dead source.
    fade_.Kill();
    OnFadeVolume = false;
}

void SoundItem::OnDestroy() {
    fade_.Kill();
}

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
