#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/component.h"

namespace engine {

class AudioClip;
class AudioDevice;

/// Plays an audio clip through the current audio device's mixer. While it plays, its position
/// is where the listener is in the clip: on the virtual device the samples mixed for it so far,
/// on a sound card told from the device's timing between its buffers.
class AudioSource : public Component {
public:
    AudioSource() = default;
    /// A copy has the settings and clip, not the playback.
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& Clip() const { return clip_; }
    /// A new clip stops the source and puts it at the start.
    void SetClip(std::shared_ptr<AudioClip> clip);

    float Volume() const { return volume_; }
    /// Clamped to 0..1.
    void SetVolume(float volume);
    float Pitch() const { return pitch_; }
    /// Playback speed (1 normal); the clip is resampled. Not below 0.
    void SetPitch(float pitch);
    bool Loop() const { return loop_; }
    void SetLoop(bool loop);
    /// Plays by itself when the source is enabled with a clip; on by default.
    bool PlayOnStart() const { return playOnStart_; }
    void SetPlayOnStart(bool play) { playOnStart_ = play; }

    /// Plays from where the source stands (after a pause it goes on); a playing source goes on.
    void Play();
    /// Stops where it stands.
    void Pause();
    /// Stops and goes back to the start.
    void Stop();
    bool IsPlaying() const;

    /// Position in seconds of the clip.
    float Position() const;
    void SetPosition(float seconds);
    /// Position in sample frames of the clip.
    std::int64_t PositionSamples() const;
    void SetPositionSamples(std::int64_t samples);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    /// The voice on the current device, allocated on first need; -1 without a device or voice.
    int EnsureVoice() const;
    void PushSettings() const;
    void ReleaseVoice();
    void ReleaseClip();
    double Frames() const;
    void SetFrames(double frames);

    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
    bool playOnStart_ = true;
    bool holdsClip_ = false;
    // The playback lives in a mixer voice; these carry it while the source has none.
    mutable int voice_ = -1;
    mutable AudioDevice* device_ = nullptr;
    mutable std::uint64_t deviceSerial_ = 0;
    double frames_ = 0;
    bool playing_ = false;
};

}  // namespace engine
