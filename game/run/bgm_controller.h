#pragma once

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "game/core/singleton_behaviour.h"

namespace ZorvatGameplay {

/// The menu music: the home theme, and a looping preview of the selected song, each faded in
/// and out over a quarter of a second.
class BGMController : public SingletonBehaviour<BGMController> {
public:
    engine::Ref<engine::AudioSource> AudioSourceHome;
    engine::Ref<engine::AudioSource> AudioSourceMode;
    std::shared_ptr<engine::AudioClip> BGMHome;

    static constexpr float kFadeTime = 0.25f;

    /// Both players loop, do not play on start, and follow the master volume.
    void LoadInAwake() override;

    /// Fades the home theme in unless it plays already.
    static void PlayBGMHome();
    static void StopBGMHome();
    /// Fades the current song's preview in unless that very preview plays already.
    static void PlayBGMMode();
    static void StopBGMMode();

private:
    void OnVolumeChange();
    static void FadeIn(engine::AudioSource* source);
    static void FadeOut(engine::AudioSource* source);
};

}  // namespace ZorvatGameplay
