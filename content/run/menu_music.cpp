#include "content/run/menu_music.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "game/run/bgm_controller.h"

namespace content {

namespace {

constexpr const char* kHomeTheme = "Audio/Home Theme";

}  // namespace

ZorvatGameplay::BGMController* BuildMenuMusic() {
    engine::GameObject* object = engine::GameObject::Create("BGM Controller");
    // Fields first, then the controller wakes with them, as a scene's own values would.
    object->SetActive(false);
    auto* bgm = object->AddComponent<ZorvatGameplay::BGMController>();
    bgm->AudioSourceHome = object->AddComponent<engine::AudioSource>();
    bgm->AudioSourceMode = object->AddComponent<engine::AudioSource>();
    bgm->BGMHome = engine::AudioClip::Load(kHomeTheme);
    bgm->SetDontDestroy(true);
    object->SetActive(true);
    return bgm;
}

}  // namespace content
