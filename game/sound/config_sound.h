#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "game/sound/sound_track_helper.h"

namespace SoundSystem {

/// One entry of the sound list: a named clip with its track, volume bound, pitch, loop and fades.
struct ConfigSound {
    ConfigSound() = default;
    ConfigSound(std::string name, std::shared_ptr<engine::AudioClip> clip, SoundTrackHelper track,
                float volume, float pitch, bool loop, bool fadeIn, float fadeInTime, bool fadeOut,
                float fadeOutTime)
        : Name(std::move(name)),
          Clip(std::move(clip)),
          Track(track),
          Volume(volume),
          Pitch(pitch),
          Loop(loop),
          FadeIn(fadeIn),
          FadeInTime(fadeInTime),
          FadeOut(fadeOut),
          FadeOutTime(fadeOutTime) {}

    std::string Name;                         // callers play it by this name; names may repeat
    std::shared_ptr<engine::AudioClip> Clip;  // the sound
    SoundTrackHelper Track = SoundTrackHelper::Effect;
    float Volume = 1;  // bound of the volume applied after the start
    float Pitch = 1;
    bool Loop = false;
    bool FadeIn = false;
    float FadeInTime = 0;  // seconds
    bool FadeOut = false;
    float FadeOutTime = 0;  // seconds
};

}  // namespace SoundSystem
