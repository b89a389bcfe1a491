// The sound card through SDL's audio device; the mixer runs on SDL's audio thread.
#include <SDL.h>

#include <algorithm>
#include <chrono>

#include "engine/audio/audio_device.h"

namespace engine {
namespace {

constexpr int kFrequency = 48000;
constexpr int kChannels = 2;
constexpr int kBufferFrames = 512;

class SdlAudioDevice final : public AudioDevice {
public:
    SdlAudioDevice() : AudioDevice(kFrequency, kChannels) {}
    ~SdlAudioDevice() override {
        if (device_ != 0) SDL_CloseAudioDevice(device_);
        if (initialised_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool Open(std::string& error) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = SDL_GetError();
            return false;
        }
        initialised_ = true;
        SDL_AudioSpec want{};
        want.freq = kFrequency;
        want.format = AUDIO_F32SYS;
        want.channels = kChannels;
        want.samples = kBufferFrames;
        want.callback = &SdlAudioDevice::Callback;
        want.userdata = this;
        SDL_AudioSpec have{};
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                      SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
        if (device_ == 0) {
            error = SDL_GetError();
            return false;
        }
        // The callback is not running yet (the device starts paused), so the mixer can be remade.
        if (have.freq != kFrequency) mixer_ = Mixer(have.freq, kChannels);
        bufferFrames_ = have.samples;
        SDL_PauseAudioDevice(device_, 0);
        return true;
    }

    const char* Kind() const override { return "sdl"; }
    int BufferFrames() const override { return bufferFrames_; }

protected:
    void LockMixer() const override { SDL_LockAudioDevice(device_); }
    void UnlockMixer() const override { SDL_UnlockAudioDevice(device_); }
    double RenderFraction() const override {
        if (lastRenderFrames_ <= 0) return 1;
        const double elapsed = std::chrono::duration<double>(Clock::now() - lastRender_).count();
        return std::clamp(elapsed * mixer_.Frequency() / lastRenderFrames_, 0.0, 1.0);
    }

private:
    using Clock = std::chrono::steady_clock;

    // SDL holds the device lock around this call, which is what serialises it with readers.
    static void Callback(void* user, Uint8* stream, int length) {
        auto* self = static_cast<SdlAudioDevice*>(user);
        const std::size_t count = static_cast<std::size_t>(length) / sizeof(float);
        self->mixer_.Render(std::span<float>(reinterpret_cast<float*>(stream), count));
        self->lastRender_ = Clock::now();
        self->lastRenderFrames_ = static_cast<double>(count / kChannels);
    }

    SDL_AudioDeviceID device_ = 0;
    bool initialised_ = false;
    int bufferFrames_ = kBufferFrames;
    Clock::time_point lastRender_{};
    double lastRenderFrames_ = 0;
};

}  // namespace

namespace detail {
std::unique_ptr<AudioDevice> OpenSdlAudioDevice(std::string& error) {
    auto device = std::make_unique<SdlAudioDevice>();
    if (!device->Open(error)) return nullptr;
    return device;
}
}  // namespace detail

}  // namespace engine
