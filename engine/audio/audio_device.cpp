/*
 * Opens the sound card or falls back to the virtual device, and keeps the pointer to the device
 * that sources play on.
 */
#include "engine/audio/audio_device.h"

#include "engine/audio/audio_device_virtual.h"
#include "engine/core/log.h"

namespace engine {
namespace {
// Starts at 1, so the 0 in a source that never had a voice matches no device.
std::uint64_t nextSerial = 1;
}

AudioDevice::AudioDevice(int frequency, int channels) : mixer_(frequency, channels), serial_(nextSerial++) {
    // A device made while another is current does not replace it.
    if (!current_) current_ = this;
}

AudioDevice::~AudioDevice() {
    if (current_ == this) current_ = nullptr;
}

std::unique_ptr<AudioDevice> OpenAudioDevice(bool hardware) {
    if (hardware) {
        std::string error;
        if (auto device = detail::OpenSdlAudioDevice(error)) {
            Log::Info("Audio: " + std::to_string(device->Frequency()) + " Hz, " +
                      std::to_string(device->BufferFrames()) + " frames per buffer.");
            return device;
        }
        Log::Info("Audio: no sound card (" + error + "); playing on the virtual device.");
    }
    return std::make_unique<VirtualAudioDevice>();
}

}  // namespace engine
