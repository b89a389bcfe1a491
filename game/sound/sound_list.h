#pragma once

#include <memory>
#include <vector>

#include "engine/core/transform.h"
#include "engine/json/json.h"
#include "game/core/singleton_scriptable.h"
#include "game/sound/config_sound.h"

namespace SoundSystem {

class SoundManager;

/// The authored sound list (a data asset): every entry the sound manager can play.
class SoundList : public ZorvatGameplay::SingletonScriptable<SoundList> {
public:
    static constexpr const char* kAssetClass = "SoundList";
    /// Reads "ConfigSounds": an array of {"Name", "Clip" (a resource path), "Track" (name or
    /// number), "Volume", "Pitch", "Loop", "FadeIn", "FadeInTime", "FadeOut", "FadeOutTime"}.
    /// Entries without a name are logged and left out.
    static std::unique_ptr<SoundList> ReadAsset(const engine::JsonValue& root);

    std::vector<ConfigSound> ConfigSounds;

    /// The game's manager as the scenes place it: an object "SoundManager" that survives scene
    /// changes, with this list.
    SoundManager* CreateManager(engine::Transform* parent = nullptr) const;
};

}  // namespace SoundSystem
