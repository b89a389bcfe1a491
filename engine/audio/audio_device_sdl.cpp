// The sound card through SDL's audio device; the mixer runs on SDL's audio thread.
#include <SDL.h>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_device_callback.h"

namespace engine {
namespace {

constexpr int kFrequency = 48000;
constexpr int kChannels = 2;
constexpr int kBufferFrames = 512;

class SdlAudioDevice final : public CallbackAudioDevice {
public:
    SdlAudioDevice() : CallbackAudioDevice(kFrequency, kChannels, kBufferFrames) {}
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
        // SDL reports no latency beyond the buffer it granted, which the clock takes as its own.
        Configure(have.freq, have.samples);
        SDL_PauseAudioDevice(device_, 0);
        return true;
    }

    const char* Kind() const override { return "sdl"; }
    const char* Driver() const override {
        const char* driver = SDL_GetCurrentAudioDriver();
        return driver ? driver : "none";
    }

protected:
    void LockMixer() const override { SDL_LockAudioDevice(device_); }
    void UnlockMixer() const override { SDL_UnlockAudioDevice(device_); }

private:
    // SDL holds the device lock around this call, which is what serialises it with readers.
    static void Callback(void* user, Uint8* stream, int length) {
        auto* self = static_cast<SdlAudioDevice*>(user);
        const std::size_t count = static_cast<std::size_t>(length) / sizeof(float);
        self->RenderRequest(std::span<float>(reinterpret_cast<float*>(stream), count));
    }

    SDL_AudioDeviceID device_ = 0;
    bool initialised_ = false;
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
