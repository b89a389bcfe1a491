#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

/// One sound being mixed: samples, where it stands in them and how it is played.
struct Voice {
    const float* data = nullptr;  // interleaved; not owned
    std::int64_t frames = 0;
    int channels = 1;
    int frequency = 48000;
    double position = 0;  // in the clip's sample frames, fractional between them
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool playing = false;
    // Clock of the last Render: where the voice stood when it began and how far it went, in
    // clip frames, and the device frame at which it stands at blockStart + blockAdvance (the end
    // of that block, or the frame the listener was at when the voice was last moved or started).
    double blockStart = 0;
    double blockAdvance = 0;
    double clockFrame = 0;
    // A clip that ran out in a render is still heard until the listener reaches this device frame.
    bool ending = false;
    double endFrame = 0;
};

/// Mixes voices into interleaved float frames. Pure: no platform calls, no locks, no
/// allocation after construction; the device serialises access around it.
class Mixer {
public:
    /// A mixer producing `channels` interleaved channels at `frequency` frames per second, with
    /// room for `capacity` voices.
    Mixer(int frequency, int channels, int capacity = 256);

    int Frequency() const { return frequency_; }
    int Channels() const { return channels_; }

    /// A free voice slot, reset, or -1 when all are taken.
    int AllocateVoice();
    void FreeVoice(int id);
    Voice& GetVoice(int id) { return voices_[static_cast<std::size_t>(id)]; }
    const Voice& GetVoice(int id) const { return voices_[static_cast<std::size_t>(id)]; }
    int ActiveVoiceCount() const { return active_; }

    /// Moves a voice to `frames` as the listener reaches device frame `heardFrame`: readers see
    /// the new place at once, and it goes on from there with the listener.
    void SetPosition(int id, double frames, double heardFrame);
    /// Starts a voice that is not playing from where it stands, as the listener reaches
    /// `heardFrame`.
    void Start(int id, double heardFrame);
    /// Device frames rendered since the mixer was made.
    std::int64_t FramesRendered() const { return rendered_; }

    float MasterVolume() const { return masterVolume_; }
    void SetMasterVolume(float volume) { masterVolume_ = volume < 0 ? 0 : volume; }

    /// Fills `out` (a whole number of frames) with the mix of every playing voice and advances them.
    /// A voice moved or started since the last render first skips what the listener has passed
    /// since then, so that what is heard stays where the clock says.
    void Render(std::span<float> out);

    /// Where a voice stands as the listener hears device frame `heardFrame`: the clock between
    /// two renders, never past what was rendered.
    double PositionAt(int id, double heardFrame) const;
    /// Whether the listener at `heardFrame` hears the voice: it plays, or the end of its clip,
    /// already mixed, is still to be heard.
    bool IsPlaying(int id, double heardFrame) const;

private:
    double Step(const Voice& voice) const;
    void MixVoice(Voice& voice, std::span<float> out, std::int64_t frames);

    int frequency_;
    int channels_;
    float masterVolume_ = 1;
    int active_ = 0;
    std::int64_t rendered_ = 0;
    std::vector<Voice> voices_;
    std::vector<char> used_;
    std::vector<int> freeList_;
};

}  // namespace engine
