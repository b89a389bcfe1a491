#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/mixer.h"
#include "engine/core/engine.h"

namespace engine {

/// Where the mix goes: a sound card or the simulated clock. Audio sources reach the current
/// device through Current(); every access to its mixer goes through a Lock.
class AudioDevice : public Subsystem {
public:
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;
    ~AudioDevice() override;

    /// The device sources play on, or nullptr.
    static AudioDevice* Current() { return current_; }

    /// "sdl" or "virtual".
    virtual const char* Kind() const = 0;
    /// The platform's name for the driver behind the device ("pulseaudio", "dummy", ...).
    virtual const char* Driver() const { return Kind(); }
    /// Frames produced per render of the device (its buffer size).
    virtual int BufferFrames() const = 0;
    /// Output latency in seconds that the platform reports beyond the device's own buffer (which
    /// the heard position already allows for): a phone's route to wireless headphones, say. SDL
    /// reports none.
    virtual double ReportedLatency() const { return 0; }
    int Frequency() const { return mixer_.Frequency(); }
    /// Distinguishes this device from earlier ones, so that stale voice ids are never reused.
    std::uint64_t Serial() const { return serial_; }

    /// Holds off the device's rendering while alive.
    class Lock {
    public:
        explicit Lock(const AudioDevice& device) : device_(device) { device_.LockMixer(); }
        ~Lock() { device_.UnlockMixer(); }
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;

    private:
        const AudioDevice& device_;
    };
    /// The mixer; only touch it inside a Lock.
    Mixer& GetMixer() { return mixer_; }
    /// A voice's position now, in clip frames, inside a Lock.
    double VoicePosition(int voice) const { return mixer_.PositionAt(voice, HeardFrame()); }
    /// Whether the listener hears a voice now, inside a Lock.
    bool VoicePlaying(int voice) const { return mixer_.IsPlaying(voice, HeardFrame()); }
    /// Moves a voice now, inside a Lock: it reads `frames` at once and goes on from there.
    void SetVoicePosition(int voice, double frames) { mixer_.SetPosition(voice, frames, HeardFrame()); }
    /// Starts a voice now from where it stands, inside a Lock.
    void StartVoice(int voice) { mixer_.Start(voice, HeardFrame()); }

protected:
    AudioDevice(int frequency, int channels);
    virtual void LockMixer() const {}
    virtual void UnlockMixer() const {}
    /// The device frame the listener hears now (fractional); by default the last one rendered.
    virtual double HeardFrame() const { return static_cast<double>(mixer_.FramesRendered()); }

    Mixer mixer_;

private:
    std::uint64_t serial_;
    static inline AudioDevice* current_ = nullptr;
};

/// The SDL audio device with a small buffer (512 frames at 48 kHz asked for) when `hardware`
/// is set and a sound card answers; otherwise the virtual device, saying so in the log.
std::unique_ptr<AudioDevice> OpenAudioDevice(bool hardware);

namespace detail {
/// The SDL device, or nullptr with the reason in `error`.
std::unique_ptr<AudioDevice> OpenSdlAudioDevice(std::string& error);
}  // namespace detail

}  // namespace engine
