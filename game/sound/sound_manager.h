#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "game/prefs/sound_pref.h"
#include "game/sound/config_sound.h"
#include "game/sound/sound_item.h"
#include "game/sound/sound_pool.h"
#include "game/sound/sound_track_helper.h"

namespace SoundSystem {

/// A list of callbacks taking a finished item.
class SoundItemCallbacks {
public:
    using Callback = std::function<void(SoundItem*)>;
    /// Adds a callback; the answer removes it again.
    int Add(Callback callback);
    void Remove(int id);
    void Invoke(SoundItem* item) const;

private:
    using List = std::vector<std::pair<int, Callback>>;
    List callbacks_;
    // The lists as they stood when Invoke began, one per nesting depth, kept with their room.
    mutable std::deque<List> running_;
    mutable std::size_t depth_ = 0;
    int nextId_ = 1;
};

/// Plays the named short sounds of the sound list on pooled sound items, with a stored volume
/// per track and a master volume. Callers use the static operations.
class SoundManager : public engine::Behaviour {
public:
    static constexpr const char* BackgroundPrefKey = "SoundManager_Background";
    static constexpr const char* EffectPrefKey = "SoundManager_Effect";
    static constexpr const char* UInterfacePrefKey = "SoundManager_UInterface";
    static constexpr const char* AllPrefKey = "SoundManager_All";

    bool DontDestroy = false;               // the manager's object survives scene changes
    std::vector<ConfigSound> ConfigSounds;  // the sound list

    /// Called with every item that is done (its clip ended, or it was stopped).
    static inline SoundItemCallbacks CompleteSound;
    static inline std::vector<engine::Ref<SoundItem>> AllSoundPlaying;
    static inline std::vector<engine::Ref<SoundItem>> AllSoundPause;
    static inline std::unique_ptr<SoundPool<SoundItem>> PoolSound;
    static inline std::unique_ptr<ZorvatGameplay::SoundPref<float>> BackgroundPref;
    static inline std::unique_ptr<ZorvatGameplay::SoundPref<float>> EffectPref;
    static inline std::unique_ptr<ZorvatGameplay::SoundPref<float>> UInterfacePref;
    static inline std::unique_ptr<ZorvatGameplay::SoundPref<float>> AllPref;

    /// Plays an entry of that name (one at random when several share it) on a fresh item.
    static void Play(std::string_view name);
    /// Resumes a paused item of that name, or plays anew.
    static void PlayContinue(std::string_view name);
    /// Pauses the first playing item of that name.
    static void Pause(std::string_view name);
    /// Stops the first playing item of that name.
    static void Stop(std::string_view name);
    /// Stores a track's (or with All the master) volume, clamped to 0..1, and applies it.
    static void Volume(float volume, TrackHelper trackCompare);
    /// Volume 0 when muting, 1 when not.
    static void Mute(bool mute, TrackHelper trackCompare);
    /// The stored volume of a track or of All; 0 for any other value or before any manager.
    static float GetVolume(TrackHelper track);

    /// The recorded manager, else one in the loaded scenes, else a new one with an empty list.
    static SoundManager* Instance();

    void Awake() override;
    void OnDestroy() override;

private:
    static const ConfigSound* Choose(std::string_view name);
    static ZorvatGameplay::SoundPref<float>* Record(TrackHelper track);
    static SoundItem* FindIn(std::vector<engine::Ref<SoundItem>>& list, std::string_view name);
    static void Remove(std::vector<engine::Ref<SoundItem>>& list, const SoundItem* item);

    static inline engine::Ref<SoundManager> instance;
    int completeHandler_ = 0;
    std::vector<std::shared_ptr<engine::AudioClip>> heldClips_;  // decoded while the manager lives
};

}  // namespace SoundSystem
