/*
 * Plays a clip through a voice in the current device's mixer. The members hold the settings, the
 * play state and a stored position, and EnsureVoice copies them into a voice when one is first
 * needed or the device has changed. After that, setters write to both, and the position is read
 * from the voice. Playing also needs a hold on the clip's samples, which must outlast the voice
 * that reads them.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/core/log.h"

namespace engine {

AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip_(other.clip_),
      volume_(other.volume_),
      pitch_(other.pitch_),
      loop_(other.loop_),
      playOnStart_(other.playOnStart_) {}

AudioSource::~AudioSource() {
    // The voice goes first because it points into the clip's samples. Both calls do nothing the
    // second time, so running them after OnDestroy is harmless.
    ReleaseVoice();
    ReleaseClip();
}

int AudioSource::EnsureVoice() const {
    AudioDevice* device = AudioDevice::Current();
    if (!device) {
        voice_ = -1;
        return -1;
    }
    // A new device can lie at the old one's address, so the serial has to match too. A voice id
    // from an earlier device is dropped and a new voice allocated.
    if (voice_ >= 0 && device == device_ && device->Serial() == deviceSerial_) return voice_;
    AudioDevice::Lock lock(*device);
    const int id = device->GetMixer().AllocateVoice();
    if (id < 0) {
        Log::Warning("AudioSource: every mixer voice is in use; this source stays silent");
        voice_ = -1;
        return -1;
    }
    voice_ = id;
    device_ = device;
    deviceSerial_ = device->Serial();
    Voice& v = device->GetMixer().GetVoice(id);
    if (clip_) {
        v.frames = clip_->Samples();
        v.channels = clip_->Channels();
        v.frequency = clip_->Frequency();
        // Without a hold the samples may not be in memory; Play sets the pointer once it has one.
        if (holdsClip_) v.data = clip_->Data().data();
    }
    v.volume = volume_;
    v.pitch = pitch_;
    v.loop = loop_;
    v.playing = playing_;
    // A new voice goes on from the position last stored by a pause, stop, seek or clip change.
    device->SetVoicePosition(id, frames_);
    return id;
}

void AudioSource::PushSettings() const {
    AudioDevice* device = AudioDevice::Current();
    // No voice is allocated just for a setting; EnsureVoice copies the members when it makes one.
    if (voice_ < 0 || !device || device != device_ || device->Serial() != deviceSerial_) return;
    AudioDevice::Lock lock(*device);
    Voice& v = device->GetMixer().GetVoice(voice_);
    v.volume = volume_;
    v.pitch = pitch_;
    v.loop = loop_;
}

void AudioSource::ReleaseVoice() {
    AudioDevice* device = AudioDevice::Current();
    if (voice_ >= 0 && device && device == device_ && device->Serial() == deviceSerial_) {
        AudioDevice::Lock lock(*device);
        device->GetMixer().FreeVoice(voice_);
    }
    voice_ = -1;
}

void AudioSource::ReleaseClip() {
    if (holdsClip_ && clip_) clip_->Release();
    holdsClip_ = false;
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    // Setting the same clip again leaves playback untouched.
    if (clip == clip_) return;
    ReleaseVoice();  // the mixer lets go of the old samples before they can be freed
    ReleaseClip();
    clip_ = std::move(clip);
    frames_ = 0;
    playing_ = false;
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    PushSettings();
}

void AudioSource::SetPitch(float pitch) {
    pitch_ = std::max(pitch, 0.0f);
    PushSettings();
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    PushSettings();
}

void AudioSource::Play() {
    if (!clip_) return;
    if (!IsActiveAndEnabled()) {
        Log::Warning("AudioSource: cannot play a disabled audio source");
        return;
    }
    // The hold is kept through Pause and Stop, so playing again neither decodes anew nor adds a
    // second hold.
    if (!holdsClip_) {
        if (!clip_->Acquire()) return;
        holdsClip_ = true;
    }
    playing_ = true;
    const int id = EnsureVoice();
    if (id < 0) return;
    AudioDevice::Lock lock(*device_);
    device_->GetMixer().GetVoice(id).data = clip_->Data().data();
    device_->StartVoice(id);
}

void AudioSource::Pause() {
    // A source that is not playing already has its position in frames_, so no voice is allocated
    // for it.
    const int id = playing_ ? EnsureVoice() : -1;
    if (id >= 0) {
        AudioDevice::Lock lock(*device_);
        // Freeze where the listener is, so that the clock reads the same before and after.
        frames_ = device_->VoicePosition(id);
        device_->GetMixer().GetVoice(id).playing = false;
        device_->SetVoicePosition(id, frames_);
    }
    playing_ = false;
}

void AudioSource::Stop() {
    // Cleared before EnsureVoice, so that a voice made there starts out stopped and at 0.
    playing_ = false;
    frames_ = 0;
    if (voice_ < 0) return;
    const int id = EnsureVoice();
    if (id < 0) return;
    AudioDevice::Lock lock(*device_);
    device_->GetMixer().GetVoice(id).playing = false;
    device_->SetVoicePosition(id, 0);
}

bool AudioSource::IsPlaying() const {
    // playing_ stays set when a clip runs out, so the voice has to be asked.
    if (!playing_ || voice_ < 0) return false;
    const int id = EnsureVoice();
    if (id < 0) return false;
    AudioDevice::Lock lock(*device_);
    return device_->VoicePlaying(id);
}

double AudioSource::Frames() const {
    if (voice_ < 0) return frames_;
    const int id = EnsureVoice();
    if (id < 0) return frames_;
    AudioDevice::Lock lock(*device_);
    return device_->VoicePosition(id);
}

void AudioSource::SetFrames(double frames) {
    frames = std::max(frames, 0.0);
    if (clip_ && clip_->Samples() > 0) {
        const double length = static_cast<double>(clip_->Samples());
        // In a clip of 48000 frames, 50000 becomes 2000 when looping and 48000 when not.
        frames = loop_ ? std::fmod(frames, length) : std::min(frames, length);
    }
    frames_ = frames;
    // The stored position is enough here; the next voice picks it up.
    if (voice_ < 0 && !playing_) return;
    const int id = EnsureVoice();
    if (id < 0) return;
    AudioDevice::Lock lock(*device_);
    device_->SetVoicePosition(id, frames);
}

float AudioSource::Position() const {
    if (!clip_ || clip_->Frequency() <= 0) return 0;
    return static_cast<float>(Frames() / clip_->Frequency());
}

void AudioSource::SetPosition(float seconds) {
    if (!clip_) return;
    SetFrames(static_cast<double>(seconds) * clip_->Frequency());
}

std::int64_t AudioSource::PositionSamples() const {
    return static_cast<std::int64_t>(std::floor(Frames()));
}

void AudioSource::SetPositionSamples(std::int64_t samples) {
    SetFrames(static_cast<double>(samples));
}

void AudioSource::OnEnable() {
    // Runs on every enable, and as OnDisable stops the source, the clip then starts from the
    // beginning.
    if (playOnStart_ && clip_) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    ReleaseVoice();
    ReleaseClip();
}

}  // namespace engine
