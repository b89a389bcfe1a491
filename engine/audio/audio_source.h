#pragma once

#include "engine/core/component.h"

namespace engine {

/// Plays an audio clip through the mixer.
class AudioSource : public Component {
public:
    float Volume() const { return volume_; }
    void SetVolume(float volume) { volume_ = volume; }

private:
    float volume_ = 1;
};

}  // namespace engine
